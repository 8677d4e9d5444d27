/*
 * Builds and runs the main window and ties its pages to the Items data. The constructor lays out
 * the top strip, the four pages and the status bar, then wires each signal to a handler. It
 * finally runs FormCreate, which connects to the data module if there is one. The caption, grid,
 * details and notes all read the one data source dsItems. module_ and convert_ are set only in
 * BindToData, so the handlers here that need the table test module_ first. The global qModus, set
 * by react from the conversion page, decides whether the convert button converts in place or hands
 * the text to ItemsRuns to collect, and where DoMessage puts messages. Closing goes through
 * closeEvent, which asks FormClose and keeps the window open when that throws.
 */
#include "windows/frm_items.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>
#include <optional>

#include "app/globals.h"
#include "common/dialogs.h"
#include "common/escaped_text.h"
#include "common/scope_exit.h"
#include "common/text_codec.h"
#include "components/ZL_FormPosSize.h"
#include "components/ZL_IniSpinner.h"
#include "data/datamodule.h"
#include "dataset/query.h"
#include "engine/transliteration.h"
#include "mapping/sign_search.h"
#include "mapping/table_files.h"
#include "mapping/table_import.h"
#include "platform/app_error.h"
#include "platform/program_text.h"
#include "toolkit/busy_cursor.h"
#include "toolkit/db_controls.h"
#include "toolkit/db_grid.h"
#include "toolkit/db_navigator.h"
#include "toolkit/guard.h"
#include "toolkit/loading.h"
#include "toolkit/named.h"
#include "toolkit/part_reader.h"
#include "toolkit/qt_text.h"
#include "toolkit/run_lock.h"
#include "windows/caption_strip.h"
#include "windows/conversion_page.h"
#include "windows/details_page.h"
#include "windows/frm_coverage.h"
#include "windows/frm_database.h"
#include "windows/frm_shownotes.h"
#include "windows/items_menu.h"
#include "windows/items_runs.h"
#include "windows/mapping_page.h"
#include "windows/notes_page.h"
#include "windows/rendered_count.h"

// Starts in the collect mode; FormShow calls react, which sets it from the choice on the
// conversion page.
modus qModus = modus::invoeren;
// Set by the constructor and cleared by the destructor only while it still points to that window,
// so a later window that took it over keeps it.
TfrmItems* frmItems = nullptr;

TfrmItems::TfrmItems(QWidget* parent) : QMainWindow(parent) {
  frmItems = this;
  setObjectName(QStringLiteral("frmItems"));
  auto* central = new QWidget(this);
  setCentralWidget(central);
  // The menu must exist before BindHandlers connects its actions and before ItemsRuns is given it.
  menu_ = std::make_unique<ItemsMenu>(*this);
  BuildTop(central);
  BuildStatusBar();
  // Makes the central part 732 by 521 whatever height the style gives the bars. For example, with
  // a 22 px menu bar and a 20 px status bar the window is 563 high.
  resize(732, 521 + menuBar()->sizeHint().height() + statbrMain->sizeHint().height());
  // Needs the status bar and the conversion page already built, because it holds references to
  // both; its messages come back through DoMessage.
  runs_ = std::make_unique<ItemsRuns>(*this, *statbrMain, *tbshtOverzetten, *menu_,
                                      [this](const std::string& message) { DoMessage(message); });
  BindHandlers();
  ZLFormPosSize1 = std::make_unique<TZLFormPosSize>(this);
  ZLFormPosSize1->setObjectName(QStringLiteral("ZLFormPosSize1"));
  toolkit::FinishLoading(this);
  // Runs through RunGuarded, as closeEvent does, so an exception from start-up or from connecting
  // to the data does not leave the constructor.
  toolkit::RunGuarded([this] { FormCreate(); });
}

TfrmItems::~TfrmItems() {
  runs_.reset();  // its history before the data module it listens to may go
  ZLFormPosSize1.reset();
  // A window that replaced this one in the global is left alone.
  if (frmItems == this) frmItems = nullptr;
}

namespace {

// A sign typed into the table meets the rule an imported one does: one that
// no text makes would never be found, so it is refused before it is stored.
void RefuseSignNoTextMakes(dataset::Query& items) {
  const dataset::Field& sign = items.FieldByName("itm_HebrSign");
  const std::string given = sign.AsString();
  // An empty sign, or one equal to the value last posted for the field, passes untested. Only a
  // new or changed sign is checked, so a row can still be edited in its other fields.
  if (given.empty() || given == dataset::ValueText(items.PostedValue(sign.Index()))) return;
  // The AppError carries the sign as typed and the reason the mapping code gives.
  if (const std::optional<std::string> why = mapping::WhyNoTextMakes(given))
    throw AppError(Formatted(toolkit::FromQt(TfrmItems::tr("The sign \"%1\" was not stored: %2")),
                             {MessageText(given), *why}));
}

}  // namespace

void TfrmItems::BuildTop(QWidget* central) {
  // Only the caption's text panel is kept as a member; the strip's toolbar goes at the left of the
  // top row.
  const CaptionStrip strip = BuildCaptionStrip(central, tr("Items:"), &dsItems, "itm_Title");
  dbTxtPnlSelectedRec = strip.dbTxtPnlSelectedRec;

  chckBxShowNotes =
      toolkit::Named(new QCheckBox(tr("Show signs (enlarge)"), central), "chckBxShowNotes");
  // A click leaves the keyboard where it was: in the grid, whose new row the
  // viewer then shows, rather than dropping that row as untouched.
  chckBxShowNotes->setFocusPolicy(Qt::TabFocus);
  zlIniSpFontSize = toolkit::Named(new TZLIniSpinner(central), "zlIniSpFontSize");
  // Sizes a user reads the signs at; a stored size outside them shows as the nearest.
  zlIniSpFontSize->setRange(kSmallestGridFont, kLargestGridFont);
  // The stored value used until the user picks a size: 20 px.
  zlIniSpFontSize->FirstValue = QString::number(kFirstGridFont);
  zlIniSpFontSize->setSuffix(tr(" px"));
  auto* lblFontSize =
      toolkit::Named(new QLabel(tr("Hebrew size in grid:"), central), "lblFontSize");
  lblFontSize->setBuddy(zlIniSpFontSize);
  auto* top = new QHBoxLayout;
  top->addWidget(strip.theToolBar);
  top->addSpacing(12);
  top->addWidget(chckBxShowNotes);
  top->addStretch();
  top->addWidget(lblFontSize);
  top->addWidget(zlIniSpFontSize);

  theDbNavigator = toolkit::Named(new toolkit::DBNavigator(central), "theDbNavigator");
  theDbNavigator->SetDataSource(&dsItems);

  thePageControl = toolkit::Named(new QTabWidget(central), "thePageControl");
  // Needs thePageControl and theDbNavigator built first, because it adds its tabs to the one and
  // ties the grid to the other.
  BuildPages();

  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(4, 4, 4, 0);
  layout->addLayout(top);
  layout->addWidget(theDbNavigator);
  // The stretch of 1 gives all the spare height to the pages.
  layout->addWidget(thePageControl, 1);
}

void TfrmItems::BuildPages() {
  // The conversion page calls back into this window for its convert button and for its mode
  // choice.
  tbshtOverzetten = new ConversionPage([this] { btnOmzettenClick(); },
                                       [this] { zlIniRgrpModusSelectionChanged(); });
  thePageControl->addTab(tbshtOverzetten, tr("Overzetten"));
  tbshtOverz = new MappingPage(dsItems);
  // The grid lives in the Mapping page. The details page, the navigator and the row-reach handling
  // all use it through this pointer.
  theDbgrd = &tbshtOverz->Grid();
  thePageControl->addTab(tbshtOverz, tr("Mapping"));
  tbshtDetails = new DetailsPage(dsItems, *theDbgrd);
  thePageControl->addTab(tbshtDetails, tr("Details"));
  tbshtNotes = new NotesPage(dsItems, "itm_Notes");
  thePageControl->addTab(tbshtNotes, tr("Notes"));
  theDbNavigator->MoveAsShownBy(theDbgrd);
}

void TfrmItems::BuildStatusBar() {
  statbrMain = toolkit::Named(new toolkit::SimpleStatusBar(this), "statbrMain");
  statbrMain->setToolTip(tr("Application messages"));
  setStatusBar(statbrMain);
  // A permanent widget stays at the right of the bar while the plain status text changes. This one
  // follows dsItems on the itm_PhoneticSign field.
  statbrMain->addPermanentWidget(
      toolkit::Named(new RenderedCount(dsItems, "itm_PhoneticSign", statbrMain), "lblRendered"));
  tmrMessages = toolkit::Named(new QTimer(this), "tmrMessages");
  tmrMessages->setInterval(14000);
  tmrMessages->setTimerType(Qt::PreciseTimer);  // the status text goes after 14 s, not "about"
}

void TfrmItems::BindHandlers() {
  using toolkit::Guarded;
  // Guarded wraps each handler without arguments, so an exception from it is handled as in the
  // constructor rather than escaping the signal.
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
          Guarded([this] { runs_->mnItmImportTableClick(); }));
  connect(menu_->mnItmFillAcademic, &QAction::triggered, this,
          Guarded([this] { runs_->FillFromScheme("sbl-academic"); }));
  connect(menu_->mnItmFillSimple, &QAction::triggered, this,
          Guarded([this] { runs_->FillFromScheme("sbl-simple"); }));
  connect(menu_->mnItmFillFile, &QAction::triggered, this,
          Guarded([this] { runs_->mnItmFillFileClick(); }));
  connect(menu_->mnItmUndo, &QAction::triggered, this, Guarded([this] { runs_->Replay(true); }));
  connect(menu_->mnItmRedo, &QAction::triggered, this, Guarded([this] { runs_->Replay(false); }));
  // The same path as the window's close button: the close guard decides.
  connect(menu_->mnItmQuit, &QAction::triggered, this, [this] { close(); });
  connect(chckBxShowNotes, &QCheckBox::toggled, this, Guarded([this] { chckBxShowNotesChange(); }));
  // The shortcut is owned by the window, so it works on every page.
  connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this,
          Guarded([this] { FindInTable(); }));
  // The grid's reason is ignored here, because ShowRowReach asks the grid for it again.
  theDbgrd->OnRowOutOfReach = [this](const std::string&) { ShowRowReach(); };
  dsItems.OnDataChange = [this](dataset::DataSource& source, dataset::Field* field) {
    // The lambda takes source and field by reference and uses them only during this call.
    toolkit::RunGuarded([&] { dsItemsDataChange(source, field); });
  };
}

void TfrmItems::FormCreate() {
  TAppInit::InitializeMainForm(*this);
  BindToData();
}

void TfrmItems::BindToData() {
  TDatModMain* module = ConnectedDataModule();
  // Without a module, module_ and convert_ stay null and dsItems has no data set; the handlers
  // check module_ before they use the table.
  if (!module) return;
  module_ = module;
  convert_ = std::make_unique<mapping::ItemsConvert>(*module);
  // The hook goes on before the data source is attached, so no post through this window skips the
  // check.
  module->SQLQryItems.BeforePost = RefuseSignNoTextMakes;
  dsItems.SetDataSet(&module->SQLQryItems);
  new toolkit::PartReader(*this, module->SQLQryItems);
  // The pages, the menu and the runs are connected only after module_ is set.
  tbshtDetails->Connect(*module);
  menu_->Connect(*module);
  runs_->Connect(*module);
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
  // Only a show the program asks for counts. A spontaneous show from the window system, as on a
  // restore from minimised, leaves the page and the mode as they were.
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
    // While collecting, lines are put on screen and events processed only at screen rate, so a run
    // of many lines does not repaint for each one.
    if (screenRate_.Due()) {
      FlushMessages();
      screenRate_.ProcessEvents();
    }
  }
  // A later message does not restart the count: a line that comes 13 s after the first is cleared
  // 1 s later.
  if (!tmrMessages->isActive()) tmrMessages->start();
}

void TfrmItems::tmrMessagesTimer() {
  statbrMain->SetSimpleText("");
  // Stopped so it fires once for each burst; the next DoMessage starts it again.
  tmrMessages->stop();
}

// --------------------------------------------------------------------- mode

void TfrmItems::react() {
  // The input choice gives invoeren (collect); any other choice gives omzetten (convert).
  qModus = tbshtOverzetten->InputModeChosen() ? modus::invoeren : modus::omzetten;
  refreshForm();
}

void TfrmItems::refreshForm() {
  tbshtOverzetten->ShowMode(qModus == modus::invoeren);
  // Lets the page repaint in its new mode before control returns.
  QCoreApplication::processEvents();
}

void TfrmItems::zlIniRgrpModusSelectionChanged() {
  react();
}

// ----------------------------------------------------------------- handlers

void TfrmItems::FormShow() {
  // The window always opens on the conversion page, where the navigator has nothing to move.
  thePageControl->setCurrentWidget(tbshtOverzetten);
  theDbNavigator->setEnabled(thePageControl->currentWidget() != tbshtOverzetten);
  // The grid starts with the spinner's size, which is the stored one or kFirstGridFont.
  theDbgrd->SetFontHeight(zlIniSpFontSize->value());
  react();
}

void TfrmItems::thePageControlChange() {
  // The navigator works on every page but the conversion page.
  theDbNavigator->setEnabled(thePageControl->currentWidget() != tbshtOverzetten);
}

void TfrmItems::zlIniSpFontSizeChange() {
  theDbgrd->SetFontHeight(zlIniSpFontSize->value());
  QCoreApplication::processEvents();
}

void TfrmItems::btnOmzettenClick() {
  // A second click while a convert or a collect is still running returns at once. The lock taken
  // on the next line lasts until this method returns.
  if (toolkit::RunLock::Busy()) return;
  const toolkit::RunLock running;
  // A copy: a collect lets the window work meanwhile.
  const std::string text = tbshtOverzetten->HebrewText();
  // With no table, only text that needs no table may go on; other text is refused with the
  // not-connected message.
  if (!module_ && engine::NeedsTable(Utf8ToUtf16(text))) {
    Dialogs().ShowMessage(NotConnectedText());
    return;
  }
  // Lines left from an earlier run are shown before this run adds its own.
  FlushMessages();
  if (qModus == modus::omzetten) {
    DoMessage(toolkit::FromQt(tr("Bezig met omzetten....")));
    // The result takes the place of what the box held; a failed run leaves it empty.
    const ScopeExit emptiedOnError([this] {
      // Runs while the stack unwinds only when an exception is passing, so a successful run keeps
      // its output.
      if (std::uncaught_exceptions() > 0) tbshtOverzetten->ClearOutput();
    });
    // Without a table the text holds only skip characters, copied through.
    tbshtOverzetten->SetOutput(toolkit::ToQt(module_ ? convert_->Run(text) : text));
    DoMessage(toolkit::FromQt(tr("Omzetten afgerond")));
  } else {
    // The output box is emptied before a collect, so it never shows an earlier convert next to the
    // new messages.
    tbshtOverzetten->ClearOutput();
    runs_->Collect(text);
  }
}

void TfrmItems::dsItemsDataChange(dataset::DataSource& Sender, dataset::Field*) {
  MarkNotesTab(*thePageControl, tbshtNotes, Sender, "itm_Notes");
}

void TfrmItems::mnItmCoverageClick() {
  if (!module_) return Dialogs().ShowMessage(NotConnectedText());
  const toolkit::BusyCursor busy;
  // The report is built from the Hebrew box as it stands now, labelled "Hebrew text".
  TfrmCoverage::ShowReport(
      fCoverageForm,
      mapping::CoverageOfText(*module_, toolkit::FromQt(tbshtOverzetten->HebrewBoxText()),
                              toolkit::FromQt(tr("Hebrew text"))));
}

void TfrmItems::mnItmExportTableClick() {
  if (!module_) return Dialogs().ShowMessage(NotConnectedText());
  // A cancelled file dialog exports nothing and shows nothing.
  if (!dlgExportTable.Execute()) return;
  const toolkit::BusyCursor busy;
  mapping::ExportItemsToFile(*module_, dlgExportTable.FileName);
  statbrMain->SetSimpleText(
      Formatted(toolkit::FromQt(tr("Table exported to %1")), {dlgExportTable.FileName}));
}

void TfrmItems::chckBxShowNotesChange() {
  FollowViewerBox(chckBxShowNotes, fNotesForm, &dsItems, "itm_HebrSign");
  // The viewer may have just been made, so its notes control is given the same reach as the
  // others.
  ShowRowReach();
}

// What shows the current row shows nothing, and takes nothing, while the
// grid shows no row: an edit there would change a row the user cannot see.
void TfrmItems::ShowRowReach() {
  const std::string& why = theDbgrd->RowOutOfReach();
  std::vector<toolkit::FieldLink*> links = tbshtDetails->Links();
  // The caption panel goes first, the details page's links in their own order, and the notes page
  // last.
  links.insert(links.begin(), &dbTxtPnlSelectedRec->Link());
  links.push_back(&tbshtNotes->Link());
  for (toolkit::FieldLink* link : links) link->SetOutOfReach(why);
  // The viewer's notes follow the grid as well, but only while the viewer exists.
  if (fNotesForm) fNotesForm->dbTxtNotes->Link().SetOutOfReach(why);
}

void TfrmItems::FindInTable() {
  // The Mapping page is made current first, so its filter box is visible when it takes the
  // keyboard.
  thePageControl->setCurrentWidget(tbshtOverz);
  tbshtOverz->FocusFilter();
}

void TfrmItems::closeEvent(QCloseEvent* event) {
  bool closing = false;  // an error on the way keeps the window open
  // allowed starts true and only FormClose clears it. If FormClose throws, closing stays false.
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

void TfrmItems::FormClose(bool& aCloseAllowed) {
  // A running job is dealt with before anything else; while ItemsRuns reports it, the window
  // stays.
  if (runs_->StopsTheRunFirst()) {
    aCloseAllowed = false;
    return;
  }
  // Only a visible viewer blocks the close; a hidden one is deleted below.
  if (fNotesForm && fNotesForm->isVisible()) {
    Dialogs().ShowMessage(toolkit::FromQt(tr("Close the viewform first")));
    aCloseAllowed = false;
    return;
  }
  // An edit in progress, also one still in a cell editor, is posted as a
  // move to another row would post it; if it cannot be written the user has
  // been told, and the window stays.
  toolkit::WriteOpenCellEditors();
  // With no module there is nothing to post, and the close goes on.
  if (module_ && !module_->FinishEditing(module_->SQLQryItems)) {
    aCloseAllowed = false;
    return;
  }
  // Reached only when every check passed. A QPointer that already went null makes this a delete of
  // null, which does nothing.
  delete fNotesForm.data();
}
