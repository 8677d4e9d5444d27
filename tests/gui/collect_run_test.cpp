// The window's own runs over the Hebrew box: a collect with progress and
// Cancel, a close request during one, and a convert that gives what
// lorvanta-convert gives.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "components/ZL_IniRadioGroup.h"
#include "gui/app_fixture.h"
#include "gui/child.h"
#include "gui/grid_rows.h"
#include "gui/main_window_fixture.h"
#include "support/database_fixture.h"
#include "support/process.h"
#include "toolkit/cancellable_work.h"
#include "toolkit/db_grid.h"
#include "toolkit/simple_status_bar.h"
#include "windows/frm_items.h"
#include "windows/items_runs.h"

namespace {

// The number of signs in the Genesis file and of distinct ones among them. A collect's progress
// counts up to kGenesisSigns, and a full collect stores kGenesisDistinct rows, so a stopped one
// stores fewer.
constexpr int kGenesisSigns = 78161, kGenesisDistinct = 3020;

// This fixture adds readers for the stored row count and for the lower box's lines, plus a hook
// that runs inside a collect while it is still going.
class WindowRun : public MainWindowTest {
 protected:
  // This reads the count straight from the database file, so it shows what the collect has
  // written, not what the window shows.
  int StoredRows() { return std::stoi(SqlProbe(DbPath()).Value("select count(*) from Items")); }
  // The lower box is split at '\n'. QString::split keeps empty parts by default, so an empty box
  // gives one empty line.
  std::vector<std::string> Listed() {
    std::vector<std::string> lines;
    for (const QString& line :
         Child<QPlainTextEdit>(Window(), "mmPhoneticText")->toPlainText().split('\n'))
      lines.push_back(line.toStdString());
    return lines;
  }
  // This counts the lines that end with `end`. The size test comes first so that a shorter line is
  // skipped before the size_t subtraction could wrap.
  static size_t Ending(const std::vector<std::string>& lines, const std::string& end) {
    return size_t(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.size() >= end.size() &&
             line.compare(line.size() - end.size(), end.size(), end) == 0;
    }));
  }
  // Clicks the convert button on Genesis, and runs `during` once inside
  // that collect when its progress first shows `signs` signs done and a
  // row is told added (so one batch is committed).
  void DuringCollect(int signs, const std::function<void()>& during) {
    TfrmItems& window = Window();
    // The whole Genesis file goes into the upper box. The mode is not changed, so the button
    // collects, as the first listed line "Bezig met Invoeren...." shows.
    Child<QPlainTextEdit>(window, "mmHebrText")
        ->setPlainText(QString::fromStdString(ReadFile(kGenesis)));
    // QTest::mouseClick returns only when the run is over, so a zero-interval timer firing in the
    // run's own event processing is the only way to act during it.
    QTimer poll;
    // `done` makes `during` run once; later timeouts return at once.
    bool done = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      // A run counts as going while the status bar holds a button named kCancelWorkName, which is
      // removed when the work ends.
      const bool running = Child<toolkit::SimpleStatusBar>(window, "statbrMain")
                               ->findChild<QPushButton*>(toolkit::kCancelWorkName) != nullptr;
      if (done || !running ||
          Child<toolkit::SimpleStatusBar>(window, "statbrMain")->Progress()->value() < signs)
        return;
      // Reaching the progress count is not enough: at least one row must also be listed as added
      // before the hook fires.
      if (Ending(Listed(), " : Deze waarde is toegevoegd") == 0) return;
      done = true;
      during();
    });
    // The timer starts before the click so it is already live when the collect begins processing
    // events.
    poll.start(0);
    QTest::mouseClick(Child<QPushButton>(window, "btnOmzetten"), Qt::LeftButton);
    // If the collect ends before showing `signs` signs, the hook never ran and its checks were
    // skipped, so the test fails here.
    EXPECT_TRUE(done) << "the collect ended before it showed " << signs << " signs";
  }
};

TEST_F(WindowRun, CancelStopsACollectAfterItsSignAndKeepsWhatItReported) {
  TfrmItems& window = Window();
  std::string progressShown;
  // The hook fires at 20000 of 78161 signs, roughly a quarter of the way through.
  DuringCollect(20000, [&] {
    // The progress text is kept so that its " / 78161 signs" total can be checked after the run.
    progressShown =
        Child<toolkit::SimpleStatusBar>(window, "statbrMain")->Progress()->text().toStdString();
    // The check further down expects the upper box to still equal the file, so keys typed during
    // the run must not change it.
    QTest::keyClicks(Child<QPlainTextEdit>(window, "mmHebrText"), "typed meanwhile");  // set aside
    auto* cancel = Child<toolkit::SimpleStatusBar>(window, "statbrMain")
                       ->findChild<QPushButton*>(toolkit::kCancelWorkName);
    ASSERT_NE(cancel, nullptr);
    ASSERT_TRUE(cancel->isVisible());
    QTest::mouseClick(cancel, Qt::LeftButton);
  });
  Settle();
  EXPECT_NE(progressShown.find(" / " + std::to_string(kGenesisSigns) + " signs"), std::string::npos)
      << progressShown;
  const int stored = StoredRows();
  EXPECT_GT(stored, 0);
  EXPECT_LT(stored, kGenesisDistinct);
  const std::vector<std::string> lines = Listed();
  // Each stored row has exactly one "toegevoegd" line. No line names a row that was not kept, and
  // no kept row lacks a line.
  EXPECT_EQ(Ending(lines, " : Deze waarde is toegevoegd"), size_t(stored));
  const size_t there = Ending(lines, " : Deze waarde bestaat al");
  // The added and "bestaat al" lines together are fewer than all the signs, so the walk ended
  // early.
  EXPECT_LT(stored + there, size_t(kGenesisSigns));  // it stopped
  const std::string report = "Collect stopped: " + std::to_string(stored) + " added, " +
                             std::to_string(there) + " already there";
  // The run opens with its start line and ends with the stop report. The normal closing line
  // "Invoeren afgerond" never appears.
  EXPECT_EQ(lines.front(), "Bezig met Invoeren....");
  EXPECT_EQ(lines.back(), report);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Invoeren afgerond"), 0);
  EXPECT_EQ(Child<toolkit::SimpleStatusBar>(window, "statbrMain")->SimpleText(), report);
  EXPECT_EQ(Child<QPlainTextEdit>(window, "mmHebrText")->toPlainText().toStdString(),
            ReadFile(kGenesis));
  EXPECT_EQ(Child<toolkit::SimpleStatusBar>(window, "statbrMain")
                ->findChild<QPushButton*>(toolkit::kCancelWorkName),
            nullptr);
  // Once the run has ended, the Cancel button is gone and the progress bar is hidden.
  EXPECT_FALSE(Child<toolkit::SimpleStatusBar>(window, "statbrMain")->Progress()->isVisible());
  // The grid shows the new rows.
  EXPECT_EQ(GridRows(*Child<toolkit::DBGrid>(window, "theDbgrd")), StoredGridRows(DbPath()));
  // Every row the collect adds gets '%' as its rendering, so this count equals the number of
  // stored rows.
  EXPECT_EQ(SqlProbe(DbPath()).Value("select count(*) from Items where itm_PhoneticSign = '%'"),
            std::to_string(stored));
}

TEST_F(WindowRun, ACloseRequestDuringACollectAsksWhetherToStop) {
  const std::string question = "question Question: " + kMsgStopCollect;
  // The first round answers No to the stop question and the second answers Yes.
  for (const bool stop : {false, true}) {
    SCOPED_TRACE(stop);
    // Items is emptied so that the second round does not start from the rows the first one stored.
    SqlProbe(DbPath()).Exec("delete from Items");
    dialogs_.shown.clear();
    dialogs_.yesNoAnswers = {stop};
    // The close request at 5000 signs asks a question instead of closing the window at once.
    DuringCollect(5000, [&] { window_->close(); });
    Settle();
    EXPECT_EQ(dialogs_.shown, (std::vector<std::string>{question}));
    // On No, the window stays and the collect runs to the end, storing every distinct sign. On
    // Yes, the window closes and the collect stops early.
    EXPECT_EQ(window_->isVisible(), !stop);
    EXPECT_EQ(StoredRows() < kGenesisDistinct, stop);
    // Either way, each stored row still has its own "toegevoegd" line.
    EXPECT_EQ(Ending(Listed(), " : Deze waarde is toegevoegd"), size_t(StoredRows()));
  }
}

// A scheme's bare yod renders as a combining circumflex, which joins the
// vowel before it in both programs.
TEST_F(WindowRun, ConvertGivesWhatTheConverterGivesOnASchemeFilledTable) {
  const std::string genesis = ReadFile(kGenesis);
  // The part ends at the first newline past byte 40000, so it holds whole lines.
  const std::string text = genesis.substr(0, genesis.find('\n', 40000) + 1);
  WriteFile(root_ / "part.txt", text);
  // The converter collects all of Genesis and fills the renderings from the sbl-academic scheme,
  // so every sign in the part has a rendering.
  const ProcessResult filled = RunProgram(
      "lorvanta-convert", {"--db", DbPath(), "--collect", "--fill", "sbl-academic", kGenesis});
  ASSERT_EQ(filled.exitCode, 0) << filled.err;
  // The converter's output for the part is the reference the window must match.
  const ProcessResult converted =
      RunProgram("lorvanta-convert", {"--db", DbPath(), root_ / "part.txt"});
  ASSERT_EQ(converted.exitCode, 0) << converted.err;
  ASSERT_NE(converted.out.find("\xC3\xAE"), std::string::npos);  // î, joined
  TfrmItems& window = Window();
  // Choosing the second mode button makes btnOmzetten convert rather than collect.
  Child<TZLIniRadioGroup>(window, "zlIniRgrpModus")->findChildren<QRadioButton*>()[1]->click();
  Child<QPlainTextEdit>(window, "mmHebrText")->setPlainText(QString::fromStdString(text));
  QTest::mouseClick(Child<QPushButton>(window, "btnOmzetten"), Qt::LeftButton);
  Settle();
  const std::string shown =
      Child<QPlainTextEdit>(window, "mmPhoneticText")->toPlainText().toStdString();
  // Comparing with == keeps a mismatch from printing both long texts in full.
  EXPECT_TRUE(shown == converted.out) << "the window differs from lorvanta-convert";
}

// A fill from the window's menu stores the scheme's context rules with its
// renderings, as lorvanta-convert's --fill does: both tables then convert
// alike, and Undo takes the rules back with the rows.
TEST_F(WindowRun, AWindowFillConvertsAsTheConvertersFill) {
  const std::string genesis = ReadFile(kGenesis);
  const std::string text = genesis.substr(0, genesis.find('\n', 20000) + 1);
  WriteFile(root_ / "part.txt", text);
  // The helper puts "--db" and the chosen file in front of the arguments, checks the exit code and
  // returns the program's output.
  const auto convert = [&](const std::string& db, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"--db", db});
    const ProcessResult result = RunProgram("lorvanta-convert", arguments);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return result.out;
  };
  // A collect without a fill gives the unfilled table, whose convert output is what Undo must
  // bring back.
  convert(DbPath(), {"--collect", kGenesis});
  const std::string unfilled = convert(DbPath(), {root_ / "part.txt"});
  // The converter's fill goes into a copy, so the window's own database stays unfilled for its
  // menu fill.
  WriteFile(root_ / "cli.db", ReadFile(DbPath()));
  convert(root_ / "cli.db", {"--fill", "sbl-academic"});
  const std::string filledByTheConverter = convert(root_ / "cli.db", {root_ / "part.txt"});

  TfrmItems& window = Window();
  // The Yes answers the fill's confirmation question.
  dialogs_.yesNoAnswers = {true};
  Child<QAction>(window, "mnItmFillAcademic")->trigger();
  Child<TZLIniRadioGroup>(window, "zlIniRgrpModus")->findChildren<QRadioButton*>()[1]->click();
  Child<QPlainTextEdit>(window, "mmHebrText")->setPlainText(QString::fromStdString(text));
  const auto convertInTheWindow = [&] {
    QTest::mouseClick(Child<QPushButton>(window, "btnOmzetten"), Qt::LeftButton);
    Settle();
    return Child<QPlainTextEdit>(window, "mmPhoneticText")->toPlainText().toStdString();
  };
  EXPECT_TRUE(convertInTheWindow() == filledByTheConverter)
      << "the window's fill differs from lorvanta-convert's";
  Child<QAction>(window, "mnItmUndo")->trigger();
  // Matching the unfilled output shows that Undo removed the context rules as well as the filled
  // renderings.
  EXPECT_TRUE(convertInTheWindow() == unfilled) << "Undo left some of the fill";
}

// A convert the table's rules cannot go through says why, and the lower
// box no longer shows the result of the convert before it.
TEST_F(WindowRun, AConvertThatFailsLeavesNoEarlierResultInTheBox) {
  const std::string text = "\xD7\x91\xD7\xB0";  // bet with shewa
  // This single row gives the text the rendering "b", which the first convert must show.
  SqlProbe(DbPath()).Exec(
      "insert into Items (_id, pkey, itm_HebrSign, itm_PhoneticSign) values (10, 'k1', '" + text +
      "', 'b')");
  TfrmItems& window = Window();
  Child<TZLIniRadioGroup>(window, "zlIniRgrpModus")->findChildren<QRadioButton*>()[1]->click();
  Child<QPlainTextEdit>(window, "mmHebrText")->setPlainText(QString::fromStdString(text));
  QPlainTextEdit& lower = *Child<QPlainTextEdit>(window, "mmPhoneticText");
  QTest::mouseClick(Child<QPushButton>(window, "btnOmzetten"), Qt::LeftButton);
  Settle();
  ASSERT_EQ(lower.toPlainText().toStdString(), "b");
  // This stored ContextRules entry is one the convert cannot go through. It is written after the
  // first convert, so the next convert must read the rules again.
  SqlProbe(DbPath()).Exec(
      "insert into TheSettings (_id, stng_Nm, stng_TextVal, stng_MemoVal) values "
      "(900, 'ContextRules', 'mine', 'when shewa then frobnicate')");
  QTest::mouseClick(Child<QPushButton>(window, "btnOmzetten"), Qt::LeftButton);
  Settle();
  ASSERT_EQ(dialogs_.shown.size(), 1u) << testing::PrintToString(dialogs_.shown);
  // Exactly one dialog is shown, and it names the offending word.
  EXPECT_NE(dialogs_.shown[0].find("frobnicate"), std::string::npos) << dialogs_.shown[0];
  // The earlier "b" is cleared, so the box never shows a result that does not belong to the latest
  // convert.
  EXPECT_EQ(lower.toPlainText().toStdString(), "");
}

// The table's context rules, stored by lorvanta-convert, work on the
// window's convert as on the converter's, and a change another program
// makes to them counts from the window's next convert on.
TEST_F(WindowRun, ConvertThroughTheTablesContextRulesGivesWhatTheConverterGives) {
  const std::string genesis = ReadFile(kGenesis);
  const std::string text = genesis.substr(0, genesis.find('\n', 20000) + 1);
  WriteFile(root_ / "part.txt", text);
  const auto convert = [&](std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"--db", DbPath()});
    const ProcessResult result = RunProgram("lorvanta-convert", arguments);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return result.out;
  };
  convert({"--collect", "--fill", "sbl-academic", kGenesis});
  // With the rules turned off, the output is the sign-by-sign reference.
  convert({"--rules", "off"});
  const std::string signBySign = convert({root_ / "part.txt"});
  WriteFile(root_ / "test.rules",
            "when shewa and first then shewa vocal \"ə\"\n"
            "when tsere and next י and next bare then vowel \"ê\" and next silent\n"
            "when bgdkpt and dagesh and after vowel then double\n"
            "when ח ע and patah and last then vowel before\n"
            "when ending יהוה then word \"yhwh\"\n");
  // The converter stores the rules file in the database's table; the window is opened only
  // afterwards.
  convert({"--rules", root_ / "test.rules"});
  const std::string ruled = convert({root_ / "part.txt"});
  // If the rules left the output unchanged, the comparisons below could not tell rules from none.
  ASSERT_NE(ruled, signBySign);

  TfrmItems& window = Window();
  Child<TZLIniRadioGroup>(window, "zlIniRgrpModus")->findChildren<QRadioButton*>()[1]->click();
  Child<QPlainTextEdit>(window, "mmHebrText")->setPlainText(QString::fromStdString(text));
  QTest::mouseClick(Child<QPushButton>(window, "btnOmzetten"), Qt::LeftButton);
  Settle();
  EXPECT_TRUE(Child<QPlainTextEdit>(window, "mmPhoneticText")->toPlainText().toStdString() == ruled)
      << "the window differs from lorvanta-convert";

  // The converter turns the rules off after the window has converted with them. The next window
  // convert must give the sign-by-sign output, which holds only if the window reads the rules at
  // each convert.
  convert({"--rules", "off"});  // while the window stays open
  QTest::mouseClick(Child<QPushButton>(window, "btnOmzetten"), Qt::LeftButton);
  Settle();
  EXPECT_TRUE(Child<QPlainTextEdit>(window, "mmPhoneticText")->toPlainText().toStdString() ==
              signBySign)
      << "the window kept rules another program removed";
}

}  // namespace
