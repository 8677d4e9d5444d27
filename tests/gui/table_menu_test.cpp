/*
 * Drives the items window's table menu and checks the windows, status bar, text boxes and database
 * file that result: the coverage report of the Hebrew box, export compared with the converter
 * program's output, and import of tab-separated table files. Each test gets a fresh fixture that
 * seeds three Items rows with ids 10, 20 and 30 and a key-counter row at 30, so rows an import
 * adds are the ones with an _id above 30. Long imports are interrupted by zero-interval timers,
 * which fire only while the import lets queued events run; through them a test cancels, closes or
 * clicks in the middle of an import.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include "app/globals.h"
#include "components/ZL_IniRadioGroup.h"
#include "data/datamodule.h"
#include "gui/app_fixture.h"
#include "gui/child.h"
#include "gui/grid_rows.h"
#include "gui/main_window_fixture.h"
#include "support/database_fixture.h"
#include "support/process.h"
#include "toolkit/cancellable_work.h"
#include "toolkit/db_grid.h"
#include "toolkit/simple_status_bar.h"
#include "windows/frm_coverage.h"
#include "windows/frm_items.h"
#include "windows/items_runs.h"

namespace {

// Two-byte UTF-8 strings used as one-letter signs; the tests join them with spaces, newlines, tabs
// and extra bytes to build box text, table file lines and SQL literals.
const std::string alef = "\xD7\x90", bet = "\xD7\x91", gimel = "\xD7\x92", dalet = "\xD7\x93";

class TableMenu : public AppTest {
 protected:
  // Seeds alef, bet with a NULL title and dalet, then sets the SleutelWaarden counter for
  // SQLQryItems to 30, the highest seeded _id; the window is built only after the rows are in the
  // file, so its first read sees them.
  TableMenu() {
    SqlProbe(DbPath()).Exec(
        "insert into Items (_id, pkey, itm_HebrSign, itm_PhoneticSign, itm_Title) values "
        "(10, 'k1', '" +
        alef + "', 'a', 'first'), (20, 'k2', '" + bet +
        "', 'b', NULL), "
        "(30, 'k3', '" +
        dalet +
        "', 'd', 'never used');"
        "insert into SleutelWaarden (LtsteWrde, NmTabel) values (30, 'SQLQryItems')");
    window_ = std::make_unique<TfrmItems>();
    window_->show();
  }
  // Destroys the window in this body, before the base fixture's destructor runs.
  ~TableMenu() override { window_.reset(); }
  // Reads one column's display text for every row, in the model's current row order, so a sort of
  // the view shows up in the result.
  std::vector<std::string> Column(QAbstractItemModel& model, int column) {
    std::vector<std::string> values;
    for (int row = 0; row < model.rowCount(); ++row)
      values.push_back(model.data(model.index(row, column)).toString().toStdString());
    return values;
  }
  std::unique_ptr<TfrmItems> window_;
};

TEST_F(TableMenu, CoverageReportListsTheSignsOfTheHebrewBoxSortableByCount) {
  Child<QPlainTextEdit>(*window_, "mmHebrText")
      ->setPlainText(QString::fromStdString(bet + " " + alef + " " + gimel + "\n" + alef));
  Child<QAction>(*window_, "mnItmCoverage")->trigger();
  Settle();
  ASSERT_TRUE(window_->fCoverageForm);
  TfrmCoverage& report = *window_->fCoverageForm;
  EXPECT_TRUE(report.isVisible());
  QAbstractItemModel& model = *report.tblSigns->model();
  EXPECT_EQ(Column(model, 0), (std::vector<std::string>{bet, alef, gimel}));  // first occurrence
  EXPECT_EQ(Column(model, 3),
            (std::vector<std::string>{"Hebrew text:1:1", "Hebrew text:1:2", "Hebrew text:1:3"}));
  // Only gimel lacks an Items row, so only it is marked missing.
  EXPECT_EQ(Column(model, 5), (std::vector<std::string>{"", "", "missing"}));
  // Sorting by count descending puts alef, the one sign seen twice, on top; the 4 in the summary
  // counts occurrences, not distinct signs.
  report.tblSigns->sortByColumn(2, Qt::DescendingOrder);
  EXPECT_EQ(Column(model, 2), (std::vector<std::string>{"2", "1", "1"}));
  EXPECT_EQ(Column(model, 0).front(), alef);
  EXPECT_NE(report.lblSummary->text().indexOf("4 signs"), -1)
      << report.lblSummary->text().toStdString();

  // The saved file still starts with bet, so it keeps first-occurrence order whatever sort the
  // view shows.
  dialogs_.saveAnswers = {root_ / "report.tsv"};
  report.btnSave->click();
  const std::string saved = ReadFile(root_ / "report.tsv");
  EXPECT_TRUE(saved.starts_with("sign\tcode points\tcount\tfirst\trendering\tstatus\n" + bet +
                                "\tU+05D1\t1\t"))
      << saved;
  // A second section lists table signs the text never uses: dalet, count 0, an empty first place,
  // its rendering d and the status unused.
  EXPECT_NE(saved.find("unused sign\tcode points\tcount\tfirst\trendering\tstatus\n" + dalet +
                       "\tU+05D3\t0\t\td\tunused\n"),
            std::string::npos)
      << saved;
  // Seven newlines across both sections, so no further rows are written.
  EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 7);
}

TEST_F(TableMenu, CoverageReportOfAnEmptyHebrewBoxListsOnlyTheUnusedRows) {
  Child<QPlainTextEdit>(*window_, "mmHebrText")->clear();
  Child<QAction>(*window_, "mnItmCoverage")->trigger();
  Settle();
  // An empty box opens the report without any dialog.
  EXPECT_TRUE(dialogs_.shown.empty()) << dialogs_.shown.front();
  ASSERT_TRUE(window_->fCoverageForm);
  TfrmCoverage& report = *window_->fCoverageForm;
  // No rows, yet the header still names its columns and the summary reads 0 signs.
  EXPECT_EQ(report.tblSigns->model()->rowCount(), 0);
  EXPECT_EQ(report.tblSigns->model()->headerData(0, Qt::Horizontal).toString(), "sign");
  EXPECT_NE(report.lblSummary->text().indexOf("0 signs"), -1)
      << report.lblSummary->text().toStdString();
}

// An import lets the window repaint as it goes: nothing starts a run or
// another import meanwhile, and the mode stays.
TEST_F(TableMenu, NoRunStartsDuringAnImport) {
  // The header and one real gimel row, then 20000 one-field lines the import skips; they make the
  // import last long enough to handle events while it runs.
  std::string lines =
      "sign\trendering\ttitle\tnotes\tfile path\tsubject key\n" + gimel + "\tg\t\\N\t\\N\t\\N\t0\n";
  for (int line = 0; line < 20000; ++line) lines += "a line that is no table row\n";
  WriteFile(root_ / "in.tsv", lines);
  // A sign in the Hebrew box gives the convert button something to work on if a click got through.
  Child<QPlainTextEdit>(*window_, "mmHebrText")->setPlainText(QString::fromStdString(alef));
  dialogs_.fileAnswers = {root_ / "in.tsv"};
  // PokeDuringRun triggers the import and clicks the convert button while it runs; the result
  // counts the pokes and collects what it found enabled meanwhile.
  const DuringRun import = PokeDuringRun(
      *window_, [&] { Child<QAction>(*window_, "mnItmImportTable")->trigger(); },
      [&] { Child<QPushButton>(*window_, "btnOmzetten")->click(); });
  ASSERT_GT(import.pokes, 0) << "the import handled no events";
  EXPECT_TRUE(import.enabled.empty()) << import.enabled.front();
  const std::string listed =
      Child<QPlainTextEdit>(*window_, "mmPhoneticText")->toPlainText().toStdString();
  EXPECT_EQ(listed.find("Invoeren"), std::string::npos) << listed.substr(0, 200);
  // One added is the gimel row; each of the 20000 junk lines is counted as skipped.
  EXPECT_EQ(Child<toolkit::SimpleStatusBar>(*window_, "statbrMain")->SimpleText(),
            "Import done: 1 added, 0 already there, 20000 lines skipped");
  // The convert button is usable again once the import is over.
  EXPECT_TRUE(Child<QPushButton>(*window_, "btnOmzetten")->isEnabled());
}

TEST_F(TableMenu, ExportWritesWhatTheConverterWrites) {
  dialogs_.saveAnswers = {root_ / "items.tsv"};
  Child<QAction>(*window_, "mnItmExportTable")->trigger();
  // The save dialog's caption proposes Items.tsv as the file name.
  EXPECT_EQ(dialogs_.shown, (std::vector<std::string>{"save file as: Items.tsv"}));
  // The converter writes the same database's export to standard output; the window's file must
  // equal it exactly.
  const ProcessResult converter =
      RunProgram("lorvanta-convert", {"--db", DbPath(), "--export-table"});
  ASSERT_EQ(converter.exitCode, 0) << converter.err;
  EXPECT_EQ(ReadFile(root_ / "items.tsv"), converter.out);
  EXPECT_EQ(Child<toolkit::SimpleStatusBar>(*window_, "statbrMain")->SimpleText(),
            "Table exported to " + (root_ / "items.tsv"));
}

TEST_F(TableMenu, ImportAddsTheMissingSignsAndListsEveryLine) {
  WriteFile(root_ / "in.tsv", "sign\trendering\ttitle\tnotes\tfile path\tsubject key\n" + alef +
                                  "\tz\t\\N\t\\N\t\\N\t0\n" + gimel + "\tg\tthird\t\\N\t\\N\t0\n" +
                                  "only one field\n" + gimel +
                                  "\\u\tbad escape\t\\N\t\\N\t\\N\t0\n" + bet +
                                  "\xD6\xBC\tbb\t\\N\tline\\none\t\\N\t0\n");
  dialogs_.fileAnswers = {root_ / "in.tsv"};
  Child<QAction>(*window_, "mnItmImportTable")->trigger();
  Settle();
  // Only the open-file dialog appears; the outcome goes to the status bar and the phonetic box.
  EXPECT_EQ(dialogs_.shown, (std::vector<std::string>{"open file"}));
  EXPECT_EQ(Child<toolkit::SimpleStatusBar>(*window_, "statbrMain")->SimpleText(),
            "Import done: 2 added, 1 already there, 2 lines skipped");
  EXPECT_FALSE(Child<toolkit::SimpleStatusBar>(*window_, "statbrMain")->Progress()->isVisible());
  const std::string listed =
      Child<QPlainTextEdit>(*window_, "mmPhoneticText")->toPlainText().toStdString();
  // Each kept or added row gets its own line, and each skipped line is named by its number.
  EXPECT_NE(listed.find(alef + " : Deze waarde bestaat al"), std::string::npos) << listed;
  EXPECT_NE(listed.find(gimel + " : Deze waarde is toegevoegd"), std::string::npos) << listed;
  EXPECT_NE(listed.find("line 4: "), std::string::npos) << listed;
  EXPECT_NE(listed.find("line 5: "), std::string::npos) << listed;
  SqlProbe db(DbPath());
  // The added gimel row takes both rendering and title from the file.
  EXPECT_EQ(
      db.Value("select itm_PhoneticSign || '/' || itm_Title from Items where itm_HebrSign = '" +
               gimel + "'"),
      "g/third");
  // The \n escape in the notes field is stored as a real newline.
  EXPECT_EQ(db.Value("select itm_Notes from Items where itm_HebrSign = '" + bet + "\xD6\xBC'"),
            "line\none");
  // The existing alef row keeps its rendering a; the file's z is not written over it.
  EXPECT_EQ(db.Value("select itm_PhoneticSign from Items where itm_HebrSign = '" + alef + "'"),
            "a");  // kept
}

// A table file of `count` distinct signs (a letter and three marks each).
std::string ManySigns(int count) {
  std::string file;
  int made = 0;
  // Walks ordered triples a < b < c of code points from U+0591 to U+05BD, 45 values, so at most
  // 14190 lines; made counts lines and ends all three loops at count.
  for (char32_t a = 0x591; a < 0x5BE && made < count; ++a)
    for (char32_t b = a + 1; b < 0x5BE && made < count; ++b)
      for (char32_t c = b + 1; c < 0x5BE && made < count; ++c, ++made) {
        // Encodes a code point from U+0580 to U+05BF as UTF-8: lead byte D6 and continuation byte
        // 0x80 plus its offset, so U+0591 gives D6 91.
        const auto mark = [](char32_t m) {
          return std::string{char(0xD6), char(0x80 + (m - 0x580))};
        };
        // Every line starts with alef, so the signs differ only in their marks; the rendering is
        // r, the subject key 0 and the other fields \N.
        file += alef + mark(a) + mark(b) + mark(c) + "\tr\t\\N\t\\N\t\\N\t0\n";
      }
  return file;
}

// Runs `during` once, inside the import that "Import table..." starts, as
// soon as `ready` holds.
void DuringImport(TfrmItems& window, const std::function<bool()>& ready,
                  const std::function<void()>& during) {
  // A zero-interval timer fires whenever the event loop is idle, so it runs inside the import's
  // own event processing.
  QTimer poll;
  bool done = false;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    // done makes during run once, although the timer keeps firing until poll is destroyed.
    if (done || !ready()) return;
    done = true;
    during();
  });
  poll.start(0);
  // trigger returns only after the import has finished, so done tells whether during got its turn.
  Child<QAction>(window, "mnItmImportTable")->trigger();
  EXPECT_TRUE(done) << "the import ended before `during` could run";
}

// ... when its progress bar first shows `lines` lines done.
void DuringImport(TfrmItems& window, int lines, const std::function<void()>& during) {
  DuringImport(
      window,
      [&] {
        // Ready once the status bar's progress bar reaches lines.
        return Child<toolkit::SimpleStatusBar>(window, "statbrMain")->Progress()->value() >= lines;
      },
      during);
}

// Counts rows above the seeded ids 10, 20 and 30, the rows the imports added.
int ImportedRows(const std::string& db) {
  return std::stoi(SqlProbe(db).Value("select count(*) from Items where _id > 30"));
}

// The signs of the lines that say a row was added, in order.
std::vector<std::string> AddedSigns(const std::string& listed) {
  const std::string added = " : Deze waarde is toegevoegd";
  std::vector<std::string> signs;
  // npos exceeds any size, so min turns a missing final newline into the end of the text and the
  // last line is still read; end + 1 then ends the loop.
  for (size_t start = 0, end; start < listed.size(); start = end + 1) {
    end = std::min(listed.find('\n', start), listed.size());
    const std::string line = listed.substr(start, end - start);
    // The sign is whatever precedes the suffix on that line.
    if (line.ends_with(added)) signs.push_back(line.substr(0, line.size() - added.size()));
  }
  return signs;
}

// Cancel before any row is committed, and after some are: the rows stored
// are exactly those told added, the rows read but not committed are neither
// stored nor told, and the grid shows exactly what the database holds.
TEST_F(TableMenu, CancelStopsTheImportAndKeepsAndReportsWhatItStored) {
  constexpr int kLines = 14000;  // more than the writer holds before it writes a batch
  WriteFile(root_ / "many.tsv", ManySigns(kLines));
  const auto listedLines = [this] {
    return Child<QPlainTextEdit>(*window_, "mmPhoneticText")->blockCount();
  };
  struct Case {
    const char* when;
    std::function<bool()> ready;
  } cases[] = {
      {"at the first progress shown",
       [this] {
         return Child<toolkit::SimpleStatusBar>(*window_, "statbrMain")->Progress()->value() >= 1;
       }},
      {"once 300 rows are told added", [&] { return listedLines() >= 300; }},
  };
  // Each case starts from the seeded rows only: earlier imports are deleted, the query reread and
  // the Hebrew box emptied.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    SqlProbe(DbPath()).Exec("delete from Items where _id > 30");
    MainDataMod->RefrSqlQry(MainDataMod->SQLQryItems);  // the window reads what it left
    Child<QPlainTextEdit>(*window_, "mmHebrText")->clear();
    dialogs_.fileAnswers = {root_ / "many.tsv"};
    // Keys typed into the Hebrew box meanwhile must be dropped, as the empty box checked below
    // shows; then the status bar's cancel button is clicked.
    DuringImport(*window_, c.ready, [&] {
      // Set aside.
      QTest::keyClicks(Child<QPlainTextEdit>(*window_, "mmHebrText"), "typed meanwhile");
      auto* cancel = Child<toolkit::SimpleStatusBar>(*window_, "statbrMain")
                         ->findChild<QPushButton*>(toolkit::kCancelWorkName);
      ASSERT_NE(cancel, nullptr);
      ASSERT_TRUE(cancel->isVisible());
      QTest::mouseClick(cancel, Qt::LeftButton);
    });
    Settle();
    const int stored = ImportedRows(DbPath());
    // Fewer rows than lines: the cancel took effect before the end.
    EXPECT_LT(stored, kLines);
    EXPECT_EQ(
        Child<toolkit::SimpleStatusBar>(*window_, "statbrMain")->SimpleText(),
        "Import stopped: " + std::to_string(stored) + " added, 0 already there, 0 lines skipped");
    // Told and stored signs are compared as sorted lists, so each row told added was stored and no
    // stored row went untold.
    std::vector<std::string> told =
        AddedSigns(Child<QPlainTextEdit>(*window_, "mmPhoneticText")->toPlainText().toStdString());
    std::vector<std::string> signs;
    for (const auto& row : SqlProbe(DbPath()).Rows("select itm_HebrSign from Items where _id > 30"))
      signs.push_back(row.front());
    std::sort(told.begin(), told.end());
    std::sort(signs.begin(), signs.end());
    EXPECT_EQ(told, signs);
    // The grid matches the database row for row after the stop.
    EXPECT_EQ(GridRows(*Child<toolkit::DBGrid>(*window_, "theDbgrd")), StoredGridRows(DbPath()));
    EXPECT_EQ(Child<QPlainTextEdit>(*window_, "mmHebrText")->toPlainText(), "");
    // The cancel button is removed and the progress bar hidden once the import ends.
    EXPECT_EQ(Child<toolkit::SimpleStatusBar>(*window_, "statbrMain")
                  ->findChild<QPushButton*>(toolkit::kCancelWorkName),
              nullptr);
    EXPECT_FALSE(Child<toolkit::SimpleStatusBar>(*window_, "statbrMain")->Progress()->isVisible());
  }
  EXPECT_GE(ImportedRows(DbPath()), 300);  // the second stop kept what it had told
}

// The table's read at the end of a big import shows its own progress, so
// the window keeps changing (and so repainting) until the import is done.
TEST_F(TableMenu, TheReadAtTheEndOfAnImportShowsItsProgress) {
  constexpr int kLines = 12000;
  WriteFile(root_ / "many.tsv", ManySigns(kLines));
  dialogs_.fileAnswers = {root_ / "many.tsv"};
  // 12000 new lines plus the three seeded rows: the total the reread must show.
  const int rowsAfter = kLines + std::stoi(SqlProbe(DbPath()).Value("select count(*) from Items"));
  // Progress values and maxima seen only while the status text is the reread message.
  std::set<int> shownRows, shownTotals;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (Child<toolkit::SimpleStatusBar>(*window_, "statbrMain")->SimpleText() != kMsgRereadingTable)
      return;
    shownRows.insert(Child<toolkit::SimpleStatusBar>(*window_, "statbrMain")->Progress()->value());
    shownTotals.insert(
        Child<toolkit::SimpleStatusBar>(*window_, "statbrMain")->Progress()->maximum());
  });
  poll.start(0);
  Child<QAction>(*window_, "mnItmImportTable")->trigger();
  Settle();
  // The reread's maximum is the final row count throughout.
  EXPECT_EQ(shownTotals, std::set<int>{rowsAfter});
  ASSERT_FALSE(shownRows.empty());
  // The first sample is above zero, the last within the total, and at least two distinct values
  // show the bar moved.
  EXPECT_GT(*shownRows.begin(), 0);
  EXPECT_LE(*shownRows.rbegin(), rowsAfter);
  EXPECT_GE(shownRows.size(), 2U) << "the read's progress moves";
  EXPECT_EQ(Child<toolkit::SimpleStatusBar>(*window_, "statbrMain")->SimpleText(),
            "Import done: " + std::to_string(kLines) + " added, 0 already there, 0 lines skipped");
  // The grid holds every row once the import is done.
  EXPECT_EQ(Child<toolkit::DBGrid>(*window_, "theDbgrd")->model()->rowCount(), rowsAfter);
}

TEST_F(TableMenu, ACloseRequestDuringAnImportAsksWhetherToStop) {
  constexpr int kLines = 3000;
  WriteFile(root_ / "many.tsv", ManySigns(kLines));
  // How the dialog record spells a yes/no question.
  const std::string question = "question Question: " + kMsgStopImport;
  // A no answer lets the import run on and the window stay open; yes stops it, closes the window
  // and leaves fewer rows than lines.
  for (const bool stop : {false, true}) {
    SCOPED_TRACE(stop);
    SqlProbe(DbPath()).Exec("delete from Items where _id > 30");
    dialogs_.shown.clear();
    dialogs_.fileAnswers = {root_ / "many.tsv"};
    dialogs_.yesNoAnswers = {stop};
    DuringImport(*window_, 300, [&] { window_->close(); });
    Settle();
    EXPECT_EQ(dialogs_.shown, (std::vector<std::string>{"open file", question}));
    EXPECT_EQ(window_->isVisible(), !stop);
    EXPECT_EQ(ImportedRows(DbPath()) < kLines, stop);
  }
}

TEST_F(TableMenu, ImportReadsAFileWithAByteOrderMarkAsTheConverterDoes) {
  // The file opens with the UTF-8 byte order mark before its header.
  WriteFile(root_ / "marked.tsv",
            "\xEF\xBB\xBFsign\trendering\ttitle\tnotes\tfile path\tsubject key\n" + gimel +
                "\tg\t\\N\t\\N\t\\N\t0\n");
  dialogs_.fileAnswers = {root_ / "marked.tsv"};
  Child<QAction>(*window_, "mnItmImportTable")->trigger();
  Settle();
  EXPECT_EQ(Child<toolkit::SimpleStatusBar>(*window_, "statbrMain")->SimpleText(),
            "Import done: 1 added, 0 already there, 0 lines skipped");
  EXPECT_EQ(Child<QPlainTextEdit>(*window_, "mmPhoneticText")->toPlainText().toStdString(),
            gimel + " : Deze waarde is toegevoegd");
  // The marked header is not counted as a skipped line, and the one row is stored as gimel's two
  // bytes.
  EXPECT_EQ(SqlProbe(DbPath()).Value("select hex(itm_HebrSign) from Items where _id > 30"), "D792");
}

using TableMenuWithoutDatabase = AppTest;

// With the database file removed and no given to the restart's yes/no question, the window starts
// without a database; each of the three entries then warns once.
TEST_F(TableMenuWithoutDatabase, EveryEntrySaysThereIsNoDatabase) {
  std::filesystem::remove(DbPath());
  dialogs_.yesNoAnswers = {false};
  Restart();
  TfrmItems window;
  // Drops what the restart showed, so only the entries' warnings are compared.
  dialogs_.shown.clear();
  for (QAction* entry :
       {Child<QAction>(window, "mnItmCoverage"), Child<QAction>(window, "mnItmExportTable"),
        Child<QAction>(window, "mnItmImportTable")})
    entry->trigger();
  EXPECT_EQ(dialogs_.Messages(),
            (std::vector<std::string>(3, "Warning: Application is not connected to a database")));
}

}  // namespace
