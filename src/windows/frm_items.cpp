#include "windows/frm_items.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>
#include <tuple>
#include <utility>

#include "app/globals.h"
#include "app/window_language.h"
#include "common/ZL_Conversie.h"
#include "common/blank_text.h"
#include "common/dialogs.h"
#include "common/escaped_text.h"
#include "common/scope_exit.h"
#include "common/text_codec.h"
#include "components/ZL_FormPosSize.h"
#include "components/ZL_IniRadioGroup.h"
#include "components/ZL_IniSpinner.h"
#include "data/datamodule.h"
#include "dataset/query.h"
#include "mapping/fields.h"
#include "mapping/scheme_fill.h"
#include "mapping/sign_search.h"
#include "mapping/table_files.h"
#include "mapping/table_import.h"
#include "mapping/undo_history.h"
#include "platform/app_error.h"
#include "platform/environment.h"
#include "platform/program_text.h"
#include "toolkit/batched_lines.h"
#include "toolkit/busy_cursor.h"
#include "toolkit/cancellable_work.h"
#include "toolkit/db_controls.h"
#include "toolkit/db_grid.h"
#include "toolkit/db_navigator.h"
#include "toolkit/guard.h"
#include "toolkit/loading.h"
#include "toolkit/named.h"
#include "toolkit/part_reader.h"
#include "toolkit/qt_text.h"
#include "toolkit/run_lock.h"
#include "toolkit/shown_progress.h"
#include "windows/caption_strip.h"
#include "windows/conversion_page.h"
#include "windows/details_page.h"
#include "windows/frm_coverage.h"
#include "windows/frm_database.h"
#include "windows/frm_rules.h"
#include "windows/frm_settings.h"
#include "windows/frm_shownotes.h"
#include "windows/items_menu.h"
#include "windows/mapping_page.h"
#include "windows/notes_page.h"
#include "windows/rendered_count.h"

modus qModus = modus::invoeren;
TfrmItems* frmItems = nullptr;

TfrmItems::TfrmItems(QWidget* parent) : QMainWindow(parent) {
  frmItems = this;
  setObjectName(QStringLiteral("frmItems"));
  auto* central = new QWidget(this);
  setCentralWidget(central);
  menu_ = std::make_unique<ItemsMenu>(*this);
  BuildTop(central);
  statbrMain = toolkit::Named(new toolkit::SimpleStatusBar(this), "statbrMain");
  statbrMain->setToolTip(tr("Application messages"));
  setStatusBar(statbrMain);
  lblRendered =
      toolkit::Named(new RenderedCount(dsItems, "itm_PhoneticSign", statbrMain), "lblRendered");
  statbrMain->addPermanentWidget(lblRendered);
  tmrMessages = toolkit::Named(new QTimer(this), "tmrMessages");
  tmrMessages->setInterval(14000);
  tmrMessages->setTimerType(Qt::PreciseTimer);  // the status text goes after 14 s, not "about"
  resize(732, 521 + menuBar()->sizeHint().height() + statbrMain->sizeHint().height());
  BindHandlers();
  ZLFormPosSize1 = std::make_unique<TZLFormPosSize>(this);
  ZLFormPosSize1->setObjectName(QStringLiteral("ZLFormPosSize1"));
  toolkit::FinishLoading(this);
  toolkit::RunGuarded([this] { FormCreate(); });
}

TfrmItems::~TfrmItems() {
  history_.reset();  // before the data module it listens to may go
  ZLFormPosSize1.reset();
  if (frmItems == this) frmItems = nullptr;
}

namespace {

// A sign typed into the table meets the rule an imported one does: one that
// no text makes would never be found, so it is refused before it is stored.
void RefuseSignNoTextMakes(dataset::Query& items) {
  const dataset::Field& sign = items.FieldByName("itm_HebrSign");
  const std::string given = sign.AsString();
  if (given.empty() || given == dataset::ValueText(items.PostedValue(sign.Index()))) return;
  if (const std::optional<std::string> why = mapping::WhyNoTextMakes(given))
    throw AppError(Formatted(toolkit::FromQt(TfrmItems::tr("The sign \"%1\" was not stored: %2")),
                             {MessageText(given), *why}));
}

}  // namespace

void TfrmItems::BuildTop(QWidget* central) {
  const CaptionStrip strip = BuildCaptionStrip(central, tr("Items:"), &dsItems, "itm_Title");
  theToolBar = strip.theToolBar;
  Panel1 = strip.Panel1;
  dbTxtPnlSelectedRec = strip.dbTxtPnlSelectedRec;

  chckBxShowNotes =
      toolkit::Named(new QCheckBox(tr("Show signs (enlarge)"), central), "chckBxShowNotes");
  // A click leaves the keyboard where it was: in the grid, whose new row the
  // viewer then shows, rather than dropping that row as untouched.
  chckBxShowNotes->setFocusPolicy(Qt::TabFocus);
  zlIniSpFontSize = toolkit::Named(new TZLIniSpinner(central), "zlIniSpFontSize");
  // Sizes a user reads the signs at; a stored size outside them shows as the nearest.
  zlIniSpFontSize->setRange(kSmallestGridFont, kLargestGridFont);
  zlIniSpFontSize->FirstValue = QString::number(kFirstGridFont);
  zlIniSpFontSize->setSuffix(tr(" px"));
  lblFontSize = toolkit::Named(new QLabel(tr("Hebrew size in grid:"), central), "lblFontSize");
  lblFontSize->setBuddy(zlIniSpFontSize);
  auto* top = new QHBoxLayout;
  top->addWidget(theToolBar);
  top->addSpacing(12);
  top->addWidget(chckBxShowNotes);
  top->addStretch();
  top->addWidget(lblFontSize);
  top->addWidget(zlIniSpFontSize);

  theDbNavigator = toolkit::Named(new toolkit::DBNavigator(central), "theDbNavigator");
  theDbNavigator->SetDataSource(&dsItems);

  thePageControl = toolkit::Named(new QTabWidget(central), "thePageControl");
  tbshtOverzetten = new ConversionPage([this] { btnOmzettenClick(); },
                                       [this] { zlIniRgrpModusSelectionChanged(); });
  thePageControl->addTab(tbshtOverzetten, tr("Overzetten"));
  tbshtOverz = new MappingPage(dsItems);
  theDbgrd = &tbshtOverz->Grid();
  thePageControl->addTab(tbshtOverz, tr("Mapping"));
  tbshtDetails = new DetailsPage(dsItems, *theDbgrd);
  thePageControl->addTab(tbshtDetails, tr("Details"));
  tbshtNotes = new NotesPage(dsItems, "itm_Notes");
  thePageControl->addTab(tbshtNotes, tr("Notes"));
  theDbNavigator->MoveAsShownBy(theDbgrd);

  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(4, 4, 4, 0);
  layout->addLayout(top);
  layout->addWidget(theDbNavigator);
  layout->addWidget(thePageControl, 1);
}

void TfrmItems::BindHandlers() {
  using toolkit::Guarded;
  connect(zlIniSpFontSize, &TZLIniSpinner::Changed, this,
          Guarded([this] { zlIniSpFontSizeChange(); }));
  connect(thePageControl, &QTabWidget::currentChanged, this,
          Guarded([this] { thePageControlChange(); }));
  connect(tmrMessages, &QTimer::timeout, this, Guarded([this] { tmrMessagesTimer(); }));
  connect(menu_->mnItmCoverage, &QAction::triggered, this,
          Guarded([this] { mnItmCoverageClick(); }));
  connect(menu_->mnItmExportTable, &QAction::triggered, this,
          Guarded([this] { mnItmExportTableClick(); }));
  connect(menu_->mnItmImportTable, &QAction::triggered, this,
          Guarded([this] { mnItmImportTableClick(); }));
  connect(menu_->mnItmFillAcademic, &QAction::triggered, this,
          Guarded([this] { FillFromScheme("sbl-academic"); }));
  connect(menu_->mnItmFillSimple, &QAction::triggered, this,
          Guarded([this] { FillFromScheme("sbl-simple"); }));
  connect(menu_->mnItmFillFile, &QAction::triggered, this,
          Guarded([this] { mnItmFillFileClick(); }));
  connect(menu_->mnItmUndo, &QAction::triggered, this, Guarded([this] { mnItmUndoClick(); }));
  connect(menu_->mnItmRedo, &QAction::triggered, this, Guarded([this] { mnItmRedoClick(); }));
  // The same path as the window's close button: the close guard decides.
  connect(menu_->mnItmQuit, &QAction::triggered, this, [this] { close(); });
  connect(chckBxShowNotes, &QCheckBox::toggled, this, Guarded([this] { chckBxShowNotesChange(); }));
  connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this,
          Guarded([this] { FindInTable(); }));
  theDbgrd->OnRowOutOfReach = [this](const std::string&) { ShowRowReach(); };
  dsItems.OnDataChange = [this](dataset::DataSource& source, dataset::Field* field) {
    toolkit::RunGuarded([&] { dsItemsDataChange(source, field); });
  };
}

void TfrmItems::FormCreate() {
  TAppInit::InitializeMainForm(*this);
  BindToData();
}

void TfrmItems::BindToData() {
  TDatModMain* module = ConnectedDataModule();
  if (!module) return;
  module_ = module;
  convert_ = std::make_unique<mapping::ItemsConvert>(*module);
  module->SQLQryItems.BeforePost = RefuseSignNoTextMakes;
  dsItems.SetDataSet(&module->SQLQryItems);
  new toolkit::PartReader(*this, module->SQLQryItems);
  tbshtDetails->Connect(*module);
  menu_->Connect(*module);
  history_ = std::make_unique<mapping::UndoHistory>(*module);
  history_->Changed = [this] {
    ShowUndoState();
    tbshtOverzetten->RefreshExplanation();
  };
  history_->Recorded = [this](const mapping::UndoHistory::Step& step) { TellSignReplaced(step); };
}

void TfrmItems::SetCaption(const std::string& aCaption) {
  setWindowTitle(toolkit::ToQt(aCaption));
}

void TfrmItems::SetStatusText(const std::string& aText) {
  statbrMain->SetSimpleText(aText);
}

void TfrmItems::ShowDataBaseForm() {
  TfrmDataBase::ShowForm();
}

void TfrmItems::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!event->spontaneous()) toolkit::RunGuarded([this] { FormShow(); });
}

// ----------------------------------------------------------------- messages

void TfrmItems::FlushMessages() {
  tbshtOverzetten->FlushMessages();
}

// A convert is over in a few milliseconds: its messages are shown by the
// paint after the click. A collect's lines are shown as they come.
void TfrmItems::DoMessage(const std::string& aMessage) {
  if (qModus == modus::omzetten) {
    statbrMain->SetSimpleText(aMessage);
  } else {
    tbshtOverzetten->AddMessage(toolkit::ToQt(aMessage));
    if (screenRate_.Due()) {
      FlushMessages();
      screenRate_.ProcessEvents();
    }
  }
  if (!tmrMessages->isActive()) tmrMessages->start();
}

void TfrmItems::tmrMessagesTimer() {
  statbrMain->SetSimpleText("");
  tmrMessages->stop();
}

// --------------------------------------------------------------------- mode

void TfrmItems::react() {
  qModus = tbshtOverzetten->InputModeChosen() ? modus::invoeren : modus::omzetten;
  refreshForm();
}

void TfrmItems::refreshForm() {
  tbshtOverzetten->ShowMode(qModus == modus::invoeren);
  QCoreApplication::processEvents();
}

void TfrmItems::zlIniRgrpModusSelectionChanged() {
  react();
}

// ----------------------------------------------------------------- handlers

void TfrmItems::FormShow() {
  thePageControl->setCurrentWidget(tbshtOverzetten);
  theDbNavigator->setEnabled(thePageControl->currentWidget() != tbshtOverzetten);
  theDbgrd->SetFontHeight(zlIniSpFontSize->value());
  react();
}

void TfrmItems::thePageControlChange() {
  theDbNavigator->setEnabled(thePageControl->currentWidget() != tbshtOverzetten);
}

void TfrmItems::zlIniSpFontSizeChange() {
  theDbgrd->SetFontHeight(zlIniSpFontSize->value());
  QCoreApplication::processEvents();
}

void TfrmItems::btnOmzettenClick() {
  if (toolkit::RunLock::Busy()) return;
  const toolkit::RunLock running;
  const std::string text =
      tbshtOverzetten->HebrewText();  // a copy: a collect lets the window work meanwhile
  if (!module_ && engine::NeedsTable(Utf8ToUtf16(text))) {
    Dialogs().ShowMessage(TranslatedText("startup", cns_Msg_NotConnected));
    return;
  }
  FlushMessages();
  tbshtOverzetten->ClearOutput();
  if (qModus == modus::omzetten) {
    DoMessage(toolkit::FromQt(tr("Bezig met omzetten....")));
    // Without a table the text holds only skip characters, copied through.
    tbshtOverzetten->SetOutput(toolkit::ToQt(module_ ? convert_->Run(text) : text));
    DoMessage(toolkit::FromQt(tr("Omzetten afgerond")));
  } else {
    // The lines gathered so far are shown also when the run ends in an error.
    const ScopeExit flushAtExit([this] { FlushMessages(); });
    std::optional<ItemsStep> step;  // the rows a run adds are taken back together
    if (module_) step.emplace(*module_, toolkit::FromQt(tr("collect")));
    DoMessage(toolkit::FromQt(tr("Bezig met Invoeren....")));
    // Without a table the text holds no sign to collect.
    if (module_ && !CollectSigns(text)) return;
    DoMessage(toolkit::FromQt(tr("Invoeren afgerond")));
  }
}

// Each sign goes through the writer that collects and imports everywhere,
// with its progress and Cancel in the status bar; a stopped run says so.
bool TfrmItems::CollectSigns(const std::string& text) {
  const std::string statusBefore = statbrMain->SimpleText();
  mapping::CollectTotals totals;
  RunCancellable(kMsgStopCollect, tr("signs"), [&](toolkit::CancellableWork& work) {
    totals = mapping::CollectSignsOfText(*module_, text, MessageListSink(), ShownProgress(work));
  });
  if (!totals.stopped) {
    statbrMain->SetSimpleText(statusBefore);  // the table's read is over
    return true;
  }
  const std::string report =
      Formatted(toolkit::FromQt(tr("Collect stopped: %1 added, %2 already there")),
                {std::to_string(totals.rows.added), std::to_string(totals.rows.existing)});
  DoMessage(report);
  statbrMain->SetSimpleText(report);
  return false;
}

void TfrmItems::dsItemsDataChange(dataset::DataSource& Sender, dataset::Field*) {
  MarkNotesTab(*thePageControl, tbshtNotes, Sender, "itm_Notes");
}

void TfrmItems::mnItmCoverageClick() {
  if (!module_) return Dialogs().ShowMessage(TranslatedText("startup", cns_Msg_NotConnected));
  const toolkit::BusyCursor busy;
  TfrmCoverage::ShowReport(
      fCoverageForm,
      mapping::CoverageOfText(*module_, toolkit::FromQt(tbshtOverzetten->HebrewBoxText()),
                              toolkit::FromQt(tr("Hebrew text"))));
}

void TfrmItems::mnItmExportTableClick() {
  if (!module_) return Dialogs().ShowMessage(TranslatedText("startup", cns_Msg_NotConnected));
  if (!dlgExportTable.Execute()) return;
  const toolkit::BusyCursor busy;
  mapping::ExportItemsToFile(*module_, dlgExportTable.FileName);
  statbrMain->SetSimpleText(
      Formatted(toolkit::FromQt(tr("Table exported to %1")), {dlgExportTable.FileName}));
}

// The lines of the import go into the message list, its progress into the status bar.
void TfrmItems::mnItmImportTableClick() {
  if (!module_) return Dialogs().ShowMessage(TranslatedText("startup", cns_Msg_NotConnected));
  if (toolkit::RunLock::Busy() || !dlgImportTable.Execute()) return;
  const toolkit::RunLock running;
  FlushMessages();
  tbshtOverzetten->ClearOutput();
  statbrMain->SetSimpleText(
      Formatted(toolkit::FromQt(tr("Importing %1")), {dlgImportTable.FileName}));
  const ItemsStep step(*module_, Formatted(toolkit::FromQt(tr("import of %1")),
                                           {ExtractFileName(dlgImportTable.FileName)}));
  mapping::ImportTotals totals;
  RunCancellable(kMsgStopImport, {}, [&](toolkit::CancellableWork& work) {
    totals = mapping::ImportItemsFromFile(*module_, dlgImportTable.FileName, MessageListSink(),
                                          ShownProgress(work));
  });
  const int skipped = int(totals.skipped);
  statbrMain->SetSimpleText(Formatted(
      toolkit::FromQt(
          totals.stopped
              ? tr("Import stopped: %1 added, %2 already there, %n lines skipped", nullptr, skipped)
              : tr("Import done: %1 added, %2 already there, %n lines skipped", nullptr, skipped)),
      {std::to_string(totals.rows.added), std::to_string(totals.rows.existing)}));
}

// ------------------------------------------------------------- undo, redo

void TfrmItems::mnItmUndoClick() {
  Replay(true);
}

void TfrmItems::mnItmRedoClick() {
  Replay(false);
}

// A row being edited is posted first, as a move to another row would post
// it, so that it is the step taken back.
void TfrmItems::Replay(bool undo) {
  if (!history_ || toolkit::RunLock::Busy()) return;
  const toolkit::RunLock running;
  toolkit::WriteOpenCellEditors();
  if (!module_->FinishEditing(module_->SQLQryItems)) return;
  if (!(undo ? history_->CanUndo() : history_->CanRedo())) return;
  const toolkit::BusyCursor busy;
  const ScopeExit showStored([this] { module_->RefrSqlQry(module_->SQLQryItems); });
  const mapping::UndoHistory::Outcome outcome = undo ? history_->Undo() : history_->Redo();
  if (frmRules) frmRules->ReadTable();
  const bool rulesOnly = outcome.rules && outcome.rows == 0;
  const int rows = int(outcome.rows);
  const QString done = rulesOnly ? (undo ? tr("Undone: %1") : tr("Redone: %1"))
                                 : (undo ? tr("Undone: %1 (%n rows)", nullptr, rows)
                                         : tr("Redone: %1 (%n rows)", nullptr, rows));
  statbrMain->SetSimpleText(Formatted(toolkit::FromQt(done), {outcome.label}));
  std::string told;
  const auto tell = [&told](const std::string& heading, const std::vector<std::string>& lines) {
    if (lines.empty()) return;
    std::string rows;
    for (const std::string& line : lines) rows += (rows.empty() ? "" : "\r\n") + line;
    told += (told.empty() ? "" : "\r\n") + WithReason(heading, rows);
  };
  tell(TranslatedText("TfrmItems", kMsgNotTakenBack), outcome.refused);
  tell(TranslatedText("TfrmItems", kMsgSignsHeld), outcome.signHeld);
  if (!told.empty()) Dialogs().ShowMessage(told);
}

void TfrmItems::ShowUndoState() {
  menu_->ShowUndoState(history_->UndoLabel(), history_->RedoLabel());
}

// A sign typed over another takes that sign's place in every conversion:
// the user is told which one it replaced.
void TfrmItems::TellSignReplaced(const mapping::UndoHistory::Step& step) {
  if (step.changes.size() != 1) return;
  const ItemsRowChange& change = step.changes.front();
  if (!change.before || !change.after ||
      change.before->values[ItemsRow::Sign] == change.after->values[ItemsRow::Sign])
    return;
  std::string before, after;
  AppendMessageText(before, change.before->SignText());
  AppendMessageText(after, change.after->SignText());
  statbrMain->SetSimpleText(
      Formatted(toolkit::FromQt(tr("The sign %1 was replaced by %2 (Ctrl+Z takes it back)")),
                {before, after}));
}

// ----------------------------------------------------------- fill from scheme

void TfrmItems::mnItmFillFileClick() {
  if (!module_) return Dialogs().ShowMessage(TranslatedText("startup", cns_Msg_NotConnected));
  if (toolkit::RunLock::Busy() || !dlgFillScheme.Execute()) return;
  FillFromScheme(dlgFillScheme.FileName);
}

void TfrmItems::FillFromScheme(const std::string& argument) {
  if (!module_) return Dialogs().ShowMessage(TranslatedText("startup", cns_Msg_NotConnected));
  if (toolkit::RunLock::Busy()) return;
  const toolkit::RunLock running;
  toolkit::WriteOpenCellEditors();
  if (!module_->FinishEditing(module_->SQLQryItems)) return;
  const std::string name = ExtractFileName(argument);
  mapping::FillPlan plan;
  {
    const toolkit::BusyCursor busy;
    const mapping::Scheme scheme = mapping::Scheme::Load(mapping::SchemeFilePath(
        argument, pathCombine(platform::ExecutableDir(), mapping::kSchemeFolder)));
    plan = mapping::PlanFill(*module_, scheme, false);
  }
  const std::string counts =
      Formatted(toolkit::FromQt(tr("%n rows would be filled, %1 kept, %2 cannot be composed.",
                                   nullptr, int(plan.rows.size()))),
                {std::to_string(plan.kept), std::to_string(plan.notComposed.size())});
  if (plan.rows.empty())
    return Dialogs().ShowMessage(
        Formatted(toolkit::FromQt(tr("Fill from %1: %2")), {name, counts}));
  if (!Dialogs().AskYesNo(
          toolkit::FromQt(tr("Question")),
          Formatted(toolkit::FromQt(tr("Fill from %1: %2\r\nFill them?")), {name, counts})))
    return;
  FlushMessages();
  tbshtOverzetten->ClearOutput();
  for (const auto& [sign, problem] : plan.notComposed) {
    std::string shown;
    AppendMessageText(shown, sign);
    tbshtOverzetten->AddMessage(tr("could not compose %1 (%2): %3")
                                    .arg(toolkit::ToQt(shown),
                                         toolkit::ToQt(mapping::CodePoints(sign)),
                                         toolkit::ToQt(problem)));
  }
  statbrMain->SetSimpleText(Formatted(toolkit::FromQt(tr("Filling from %1")), {name}));
  const ScopeExit showStored([this] { module_->RefrSqlQry(module_->SQLQryItems); });
  mapping::FillReport report;
  RunCancellable(kMsgStopFill, tr("rows"), [&](toolkit::CancellableWork& work) {
    const ItemsStep step(*module_, Formatted(toolkit::FromQt(tr("fill from %1")), {name}));
    mapping::ItemsWriter writer(*module_, {[](std::string_view) {}, [](const std::string&) {}});
    report = mapping::WriteFill(
        writer, plan, [&](size_t done, size_t total) { return work(int(done), int(total)); });
  });
  statbrMain->SetSimpleText(Formatted(
      toolkit::FromQt(report.stopped
                          ? tr("Fill stopped: %1 filled, %2 kept, %3 could not be composed")
                          : tr("Fill done: %1 filled, %2 kept, %3 could not be composed")),
      {std::to_string(report.filled), std::to_string(report.kept),
       std::to_string(report.notComposed.size())}));
}

// The run's steps, and then the rows of the table read again at its end.
mapping::ImportProgress TfrmItems::ShownProgress(toolkit::CancellableWork& work) {
  return {[&work](std::uint64_t done, std::uint64_t total) { return work(int(done), int(total)); },
          [this, &work, toldReading = false](std::uint64_t read, std::uint64_t expected) mutable {
            if (!std::exchange(toldReading, true))
              statbrMain->SetSimpleText(TranslatedText("TfrmItems", kMsgRereadingTable));
            work(int(read), int(expected));
          }};
}

mapping::ItemsWriter::Sink TfrmItems::MessageListSink() {
  const auto add = [this](std::string_view line) {
    tbshtOverzetten->AddMessage(toolkit::ToQt(std::string(line)));
  };
  return {[add](std::string_view lines) {
            for (size_t end; (end = lines.find('\n')) != std::string_view::npos;
                 lines.remove_prefix(end + 1))
              add(lines.substr(0, end));
          },
          add};
}

void TfrmItems::RunCancellable(const std::string& stopQuestion, const QString& unit,
                               const std::function<void(toolkit::CancellableWork&)>& run) {
  toolkit::CancellableWork work(
      *statbrMain, [this] { FlushMessages(); }, unit);
  runningWork_ = &work;
  stopQuestion_ = &stopQuestion;
  const ScopeExit atEnd([this] {
    runningWork_ = nullptr;
    FlushMessages();
    if (std::exchange(closeAfterWork_, false)) QTimer::singleShot(0, this, &QWidget::close);
  });
  run(work);
}

void TfrmItems::chckBxShowNotesChange() {
  FollowViewerBox(chckBxShowNotes, fNotesForm, &dsItems, "itm_HebrSign");
  ShowRowReach();
}

// What shows the current row shows nothing, and takes nothing, while the
// grid shows no row: an edit there would change a row the user cannot see.
void TfrmItems::ShowRowReach() {
  const std::string& why = theDbgrd->RowOutOfReach();
  std::vector<toolkit::FieldLink*> links = tbshtDetails->Links();
  links.insert(links.begin(), &dbTxtPnlSelectedRec->Link());
  links.push_back(&tbshtNotes->Link());
  for (toolkit::FieldLink* link : links) link->SetOutOfReach(why);
  if (fNotesForm) fNotesForm->dbTxtNotes->Link().SetOutOfReach(why);
}

void TfrmItems::FindInTable() {
  thePageControl->setCurrentWidget(tbshtOverz);
  tbshtOverz->FocusFilter();
}

void TfrmItems::closeEvent(QCloseEvent* event) {
  bool closing = false;  // an error on the way keeps the window open
  toolkit::RunGuarded([&] {
    bool allowed = true;
    FormClose(allowed);
    closing = allowed;
  });
  if (closing)
    event->accept();
  else
    event->ignore();
}

// A close request while a collect or an import runs: the run stops after
// its sign or line (what it stored stays) and the window closes then, or
// both go on.
bool TfrmItems::StopsTheRunFirst() {
  if (!runningWork_) return false;
  if (Dialogs().AskYesNo(toolkit::FromQt(tr("Question")),
                         TranslatedText("TfrmItems", *stopQuestion_))) {
    runningWork_->Cancel();
    closeAfterWork_ = true;
  }
  return true;
}

void TfrmItems::FormClose(bool& aCloseAllowed) {
  if (StopsTheRunFirst()) {
    aCloseAllowed = false;
    return;
  }
  if (fNotesForm && fNotesForm->isVisible()) {
    Dialogs().ShowMessage(toolkit::FromQt(tr("Close the viewform first")));
    aCloseAllowed = false;
    return;
  }
  // An edit in progress, also one still in a cell editor, is posted as a
  // move to another row would post it; if it cannot be written the user has
  // been told, and the window stays.
  toolkit::WriteOpenCellEditors();
  if (module_ && !module_->FinishEditing(module_->SQLQryItems)) {
    aCloseAllowed = false;
    return;
  }
  delete fNotesForm.data();
}
