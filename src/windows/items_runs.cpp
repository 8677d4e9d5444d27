/*
 * Runs the long jobs on the Items table (a collect of signs, an import of a table file, a fill
 * from a scheme, and Undo and Redo) and reports them in the status bar, the conversion page's
 * message list and through `tell_`. Connect must come first: until then `module_` and `history_`
 * are null, and each entry either returns at once or shows the not-connected message. Every
 * cancellable run goes through RunCancellable. It records the running work and its stop question
 * so that StopsTheRunFirst can cancel it on a close request, and its exit handler flushes the
 * message list and queues the close that was asked for. Import, fill and replay hold a RunLock, so
 * a second run started meanwhile returns without doing anything.
 */
#include "windows/items_runs.h"

#include <QTimer>
#include <QWidget>
#include <optional>
#include <utility>

#include "app/cls_appinit.h"
#include "common/ZL_Conversie.h"
#include "common/dialogs.h"
#include "common/escaped_text.h"
#include "common/scope_exit.h"
#include "data/datamodule.h"
#include "data/stored_rules.h"
#include "mapping/fields.h"
#include "mapping/rules_step.h"
#include "mapping/scheme_fill.h"
#include "platform/environment.h"
#include "toolkit/busy_cursor.h"
#include "toolkit/cancellable_work.h"
#include "toolkit/db_grid.h"
#include "toolkit/qt_text.h"
#include "toolkit/run_lock.h"
#include "toolkit/simple_status_bar.h"
#include "windows/conversion_page.h"
#include "windows/frm_rules.h"
#include "windows/items_menu.h"

ItemsRuns::ItemsRuns(QWidget& window, toolkit::SimpleStatusBar& bar, ConversionPage& page,
                     ItemsMenu& menu, std::function<void(const std::string&)> tell)
    : window_(window), bar_(bar), page_(page), menu_(menu), tell_(std::move(tell)) {}

ItemsRuns::~ItemsRuns() = default;

void ItemsRuns::Connect(TDatModMain& module) {
  module_ = &module;
  history_ = std::make_unique<mapping::UndoHistory>(module);
  // Whenever the history changes, the Undo and Redo entries get their new labels and the
  // conversion page its new explanation.
  history_->Changed = [this] {
    ShowUndoState();
    page_.RefreshExplanation();
  };
  // Every recorded step is checked for a sign typed over another, which is told in the status bar.
  history_->Recorded = [this](const mapping::UndoHistory::Step& step) { TellSignReplaced(step); };
}

void ItemsRuns::Collect(const std::string& text) {
  // The lines gathered so far are shown also when the run ends in an error.
  const ScopeExit flushAtExit([this] { page_.FlushMessages(); });
  std::optional<ItemsStep> step;  // the rows a run adds are taken back together
  // Without a module no step is opened and nothing is collected; the run only shows its two
  // messages. The step is destroyed before `flushAtExit`, as it was made after it.
  if (module_) step.emplace(*module_, toolkit::FromQt(tr("collect")));
  tell_(toolkit::FromQt(tr("Bezig met Invoeren....")));
  // Without a table the text holds no sign to collect.
  if (module_ && !CollectSigns(text)) return;
  tell_(toolkit::FromQt(tr("Invoeren afgerond")));
}

// Each sign goes through the writer that collects and imports everywhere,
// with its progress and Cancel in the status bar; a stopped run says so.
bool ItemsRuns::CollectSigns(const std::string& text) {
  // The status text from before the run is kept so that a finished collect can put it back, in
  // place of its progress and the "Reading the table again" text.
  const std::string statusBefore = bar_.SimpleText();
  mapping::CollectTotals totals;
  // RunCancellable calls the lambda before it returns, so `totals` holds the run's result on the
  // next line.
  RunCancellable(kMsgStopCollect, tr("signs"), [&](toolkit::CancellableWork& work) {
    totals = mapping::CollectSignsOfText(*module_, text, MessageListSink(), ShownProgress(work));
  });
  if (!totals.stopped) {
    bar_.SetSimpleText(statusBefore);  // the table's read is over
    return true;
  }
  const std::string report =
      Formatted(toolkit::FromQt(tr("Collect stopped: %1 added, %2 already there")),
                {std::to_string(totals.rows.added), std::to_string(totals.rows.existing)});
  tell_(report);
  bar_.SetSimpleText(report);
  return false;
}

// The lines of the import go into the message list, its progress into the status bar.
void ItemsRuns::mnItmImportTableClick() {
  if (!module_) return Dialogs().ShowMessage(NotConnectedText());
  // The lock is checked before the file dialog, so no file is asked for while another run goes on.
  if (toolkit::RunLock::Busy() || !dlgImportTable.Execute()) return;
  const toolkit::RunLock running;
  page_.FlushMessages();
  page_.ClearOutput();
  bar_.SetSimpleText(Formatted(toolkit::FromQt(tr("Importing %1")), {dlgImportTable.FileName}));
  // The step lives to the end of the method, so every row the import adds is one history step. Its
  // label names the file without its folder.
  const ItemsStep step(*module_, Formatted(toolkit::FromQt(tr("import of %1")),
                                           {ExtractFileName(dlgImportTable.FileName)}));
  mapping::ImportTotals totals;
  RunCancellable(kMsgStopImport, {}, [&](toolkit::CancellableWork& work) {
    totals = mapping::ImportItemsFromFile(*module_, dlgImportTable.FileName, MessageListSink(),
                                          ShownProgress(work));
  });
  // The skipped count goes to tr as `%n` so the translation can choose its plural form, e.g. 1
  // gives the singular form of "lines skipped".
  const int skipped = int(totals.skipped);
  bar_.SetSimpleText(Formatted(
      toolkit::FromQt(
          totals.stopped
              ? tr("Import stopped: %1 added, %2 already there, %n lines skipped", nullptr, skipped)
              : tr("Import done: %1 added, %2 already there, %n lines skipped", nullptr, skipped)),
      {std::to_string(totals.rows.added), std::to_string(totals.rows.existing)}));
}

// A row being edited is posted first, as a move to another row would post
// it, so that it is the step taken back.
void ItemsRuns::Replay(bool undo) {
  // `history_` is set only by Connect, so a non-null history also means `module_` is set.
  if (!history_ || toolkit::RunLock::Busy()) return;
  const toolkit::RunLock running;
  // The open cell editor is written into the row and then the row is posted. If the post fails,
  // nothing is replayed.
  toolkit::WriteOpenCellEditors();
  if (!module_->FinishEditing(module_->SQLQryItems)) return;
  // This is checked only after the post, as posting the edited row can record a step of its own,
  // which is then the one taken back.
  if (!(undo ? history_->CanUndo() : history_->CanRedo())) return;
  const toolkit::BusyCursor busy;
  // The Items query is read again when the method ends, whatever the outcome.
  const ScopeExit showStored([this] { module_->RefrSqlQry(module_->SQLQryItems); });
  const mapping::UndoHistory::Outcome outcome = undo ? history_->Undo() : history_->Redo();
  // A step may have changed the stored context rules, so an open rules window reads its table
  // again.
  if (frmRules) frmRules->ReadTable();
  // A step that changed only the rules is reported without a row count. For example, rules true
  // and rows 0 gives "Undone: <label>", while rows 3 gives "Undone: <label> (3 rows)".
  const bool rulesOnly = outcome.rules && outcome.rows == 0;
  const int rows = int(outcome.rows);
  const QString done = rulesOnly ? (undo ? tr("Undone: %1") : tr("Redone: %1"))
                                 : (undo ? tr("Undone: %1 (%n rows)", nullptr, rows)
                                         : tr("Redone: %1 (%n rows)", nullptr, rows));
  bar_.SetSimpleText(Formatted(toolkit::FromQt(done), {outcome.label}));
  std::string told;
  // Each non-empty list becomes a heading with its lines joined by CRLF, and the sections are
  // joined by CRLF too. Empty lists add nothing, so the dialog appears only when some row was
  // refused or its sign was held.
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

void ItemsRuns::ShowUndoState() {
  menu_.ShowUndoState(history_->UndoLabel(), history_->RedoLabel());
}

// A sign typed over another takes that sign's place in every conversion:
// the user is told which one it replaced.
void ItemsRuns::TellSignReplaced(const mapping::UndoHistory::Step& step) {
  // Only a step of exactly one row change is reported; steps of several rows pass without a
  // message.
  if (step.changes.size() != 1) return;
  const ItemsRowChange& change = step.changes.front();
  // A row with no before or no after state is an addition or a removal, and a row whose sign
  // stayed the same is an edit of other fields. None of these is a replacement.
  if (!change.before || !change.after ||
      change.before->values[ItemsRow::Sign] == change.after->values[ItemsRow::Sign])
    return;
  std::string before, after;
  AppendMessageText(before, change.before->SignText());
  AppendMessageText(after, change.after->SignText());
  bar_.SetSimpleText(
      Formatted(toolkit::FromQt(tr("The sign %1 was replaced by %2 (Ctrl+Z takes it back)")),
                {before, after}));
}

void ItemsRuns::mnItmFillFileClick() {
  if (!module_) return Dialogs().ShowMessage(NotConnectedText());
  // The lock is checked before the file dialog, as in the import.
  if (toolkit::RunLock::Busy() || !dlgFillScheme.Execute()) return;
  FillFromScheme(dlgFillScheme.FileName);
}

void ItemsRuns::FillFromScheme(const std::string& argument) {
  // FillFromScheme is also called directly, not only from the menu, so it checks the module and
  // the lock itself.
  if (!module_) return Dialogs().ShowMessage(NotConnectedText());
  if (toolkit::RunLock::Busy()) return;
  const toolkit::RunLock running;
  // As in Replay, the row being edited is posted first, and a failed post stops the fill.
  toolkit::WriteOpenCellEditors();
  if (!module_->FinishEditing(module_->SQLQryItems)) return;
  const std::string name = ExtractFileName(argument);
  // The plan is made before the question, so the counts shown are exactly what WriteFill will
  // write.
  const FillWork work = PlanFillFrom(argument);
  if (AskToFill(name, work)) WriteFill(name, work);
}

ItemsRuns::FillWork ItemsRuns::PlanFillFrom(const std::string& argument) {
  const toolkit::BusyCursor busy;
  // The argument may be a shipped scheme's name or a file; SchemeFilePath resolves it against the
  // scheme folder beside the executable.
  const std::string schemeDir = mapping::SchemeFolderIn(platform::ExecutableDir());
  const mapping::Scheme scheme =
      mapping::Scheme::Load(mapping::SchemeFilePath(argument, schemeDir));
  FillWork work{mapping::PlanFill(*module_, scheme, false),
                mapping::RulesOfScheme(argument, schemeDir)};
  // When the scheme's rules match those already stored, they are dropped, so the question does not
  // mention them and the fill records no change of rules.
  if (work.rules && mapping::SameRules(work.rules->stored, ReadStoredRules(*module_)))
    work.rules.reset();  // nothing to store, nothing to take back
  return work;
}

bool ItemsRuns::AskToFill(const std::string& name, const FillWork& work) {
  // For example, a plan of 12 rows, 3 kept and 1 sign not composed reads "12 rows would be filled,
  // 3 kept, 1 cannot be composed."
  std::string counts =
      Formatted(toolkit::FromQt(tr("%n rows would be filled, %1 kept, %2 cannot be composed.",
                                   nullptr, int(work.plan.rows.size()))),
                {std::to_string(work.plan.kept), std::to_string(work.plan.notComposed.size())});
  if (work.rules)
    counts += "\r\n" + toolkit::FromQt(tr("Its %n context rules take the place of the table's.",
                                          nullptr, int(work.rules->count)));
  // With no rows to fill and no rules to store, the counts are only shown and no question is
  // asked.
  if (work.plan.rows.empty() && !work.rules) {
    Dialogs().ShowMessage(Formatted(toolkit::FromQt(tr("Fill from %1: %2")), {name, counts}));
    return false;
  }
  return Dialogs().AskYesNo(
      toolkit::FromQt(tr("Question")),
      Formatted(toolkit::FromQt(tr("Fill from %1: %2\r\nFill them?")), {name, counts}));
}

void ItemsRuns::WriteFill(const std::string& name, const FillWork& work) {
  page_.FlushMessages();
  page_.ClearOutput();
  // The signs that cannot be composed are listed in the message list before writing: each with its
  // text, its code points and the reason.
  for (const auto& [sign, problem] : work.plan.notComposed) {
    std::string shown;
    AppendMessageText(shown, sign);
    page_.AddMessage(tr("could not compose %1 (%2): %3")
                         .arg(toolkit::ToQt(shown), toolkit::ToQt(mapping::CodePoints(sign)),
                              toolkit::ToQt(problem)));
  }
  bar_.SetSimpleText(Formatted(toolkit::FromQt(tr("Filling from %1")), {name}));
  // The Items query is read again after the fill, also when it was stopped.
  const ScopeExit showStored([this] { module_->RefrSqlQry(module_->SQLQryItems); });
  mapping::FillReport report;
  RunCancellable(kMsgStopFill, tr("rows"), [&](toolkit::CancellableWork& cancellable) {
    const std::string label = Formatted(toolkit::FromQt(tr("fill from %1")), {name});
    // The step is opened inside the run, so the rows and the rules are recorded as one step. It
    // closes when the lambda ends, before RunCancellable's exit handler.
    const ItemsStep step(*module_, label);
    // The writer is given sinks that drop every line, so the fill adds nothing to the message list
    // beyond the lines written above.
    mapping::ItemsWriter writer(*module_, {[](std::string_view) {}, [](const std::string&) {}});
    // Each count goes to the status bar's progress, and the answer of CancellableWork is handed
    // back to WriteFill.
    report = mapping::WriteFill(writer, work.plan, [&](size_t done, size_t total) {
      return cancellable(int(done), int(total));
    });
    // The rules are stored only after a fill that ran to its end, so a stopped fill leaves the
    // table's rules as they were.
    if (work.rules && !report.stopped)
      mapping::StoreRulesAsStep(*module_, label, work.rules->stored);
  });
  std::string told = Formatted(
      toolkit::FromQt(report.stopped
                          ? tr("Fill stopped: %1 filled, %2 kept, %3 could not be composed")
                          : tr("Fill done: %1 filled, %2 kept, %3 could not be composed")),
      {std::to_string(report.filled), std::to_string(report.kept),
       std::to_string(report.notComposed.size())});
  if (work.rules && !report.stopped) {
    told += Formatted(toolkit::FromQt(tr("; context rules stored: %1")), {name});
    if (frmRules) frmRules->ReadTable();
  }
  bar_.SetSimpleText(told);
}

// The run's steps, and then the rows of the table read again at its end.
mapping::ImportProgress ItemsRuns::ShownProgress(toolkit::CancellableWork& work) {
  // The first function reports the run's own steps; the second reports the re-read of the table at
  // the end. Both hold `work` by reference, so they must not be used after the run.
  return {[&work](std::uint64_t done, std::uint64_t total) { return work(int(done), int(total)); },
          [this, &work, toldReading = false](std::uint64_t read, std::uint64_t expected) mutable {
            // The lambda is mutable, so `toldReading` goes from false to true at the first re-read
            // call. The status text is therefore set only once, and later calls only move the
            // progress.
            if (!std::exchange(toldReading, true))
              bar_.SetSimpleText(TranslatedText("TfrmItems", kMsgRereadingTable));
            work(int(read), int(expected));
          }};
}

mapping::ItemsWriter::Sink ItemsRuns::MessageListSink() {
  const auto add = [this](std::string_view line) {
    page_.AddMessage(toolkit::ToQt(std::string(line)));
  };
  // The first function splits a block into lines and adds each to the list; the second adds one
  // line.
  return {[add](std::string_view lines) { mapping::ForEachLine(lines, add); }, add};
}

void ItemsRuns::RunCancellable(const std::string& stopQuestion, const QString& unit,
                               const std::function<void(toolkit::CancellableWork&)>& run) {
  toolkit::CancellableWork work(
      bar_, [this] { page_.FlushMessages(); }, unit);
  // These point at the stack's `work` and at the caller's question; `atEnd` clears `runningWork_`
  // before `work` is destroyed, so StopsTheRunFirst never reaches a destroyed run.
  runningWork_ = &work;
  stopQuestion_ = &stopQuestion;
  const ScopeExit atEnd([this] {
    runningWork_ = nullptr;
    page_.FlushMessages();
    // The close is queued on a zero timer rather than called here, so the window closes only after
    // the run's caller has returned. The flag is reset by the exchange.
    if (std::exchange(closeAfterWork_, false)) QTimer::singleShot(0, &window_, &QWidget::close);
  });
  run(work);
}

// A close request while a collect or an import runs: the run stops after
// its sign or line (what it stored stays) and the window closes then, or
// both go on.
bool ItemsRuns::StopsTheRunFirst() {
  // With no run going on the answer is false, and the window closes at once.
  if (!runningWork_) return false;
  if (Dialogs().AskYesNo(toolkit::FromQt(tr("Question")),
                         TranslatedText("TfrmItems", *stopQuestion_))) {
    runningWork_->Cancel();
    closeAfterWork_ = true;
  }
  // True also when the user answers No: the window stays open and the run goes on.
  return true;
}
