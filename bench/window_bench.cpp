// The main window's own paths against their yardsticks, each pair timed
// alternately in one run (A B A B ...), medians compared (the window's
// against lorvanta-convert's in CPU time, user + system, which a busy
// machine disturbs least):
// - the window's conversion pass alone (the Items query as a sign map, no
//   widget) over input of the whole Bible's size, against lorvanta-convert
//   converting the same file, process to process;
// - converting Genesis in the window, from the press of the button until
//   the window is painted, against putting the same result into the box
//   without converting (what the toolkit costs at least);
// - "Unicode codes" and "Purify" over 6,000 rows with the main window open
//   on its Mapping page, against 6,000 plain single-row update-and-commits;
// - the grid on a table of 100,000 rows: Ctrl+End, PageDown and a typed
//   cell posted with Enter, each from the key to the window painted;
// - "Import table..." of 50,000 lines in the window against
//   lorvanta-convert --import-table of the same file, with the longest time
//   the window went unpainted meanwhile and how soon Cancel ends it.
// - the grid's filter box on a table of the whole Bible's 6,410 signs: the
//   click into it (which reads every sign's canonical key), then one typed
//   key, from the key to the grid painted (first key, and later keys).
// - the rules window's sample (Genesis 1:1-5) on a table of Genesis with
//   context rules: one typed key, from the key to the window painted with
//   the sample converted and explained again.
// Run it under X11 with a window manager (tools/bench uses xvfb-run and
// openbox) for the painting and focus figures;
// name parts on the command line (convert, walks, grid, filter, import,
// rules) to run only those.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "app/cls_appinit.h"
#include "app/globals.h"
#include "bench_support.h"
#include "common/app_context.h"
#include "common/hv_inifile.h"
#include "common/text_codec.h"
#include "components/ZL_IniRadioGroup.h"
#include "data/datamodule.h"
#include "gui/child.h"
#include "mapping/rules_step.h"
#include "mapping/sign_search.h"
#include "platform/environment.h"
#include "sqlite/database.h"
#include "toolkit/application.h"
#include "toolkit/db_grid.h"
#include "whole_program.h"
#include "windows/frm_database.h"
#include "windows/frm_items.h"
#include "windows/frm_rules.h"
#include "windows/items_filter_bar.h"
#include "windows/rules_sample_view.h"

namespace {

// A started program on `scratch`: settings there, its database in use.
std::unique_ptr<TfrmItems> StartWindow(const ScratchDatabase& scratch, int modusIndex) {
  gPathToIniDir = scratch.Folder();
  qIniPropStorage = std::make_unique<THVIniClass>(scratch.Folder());
  qPathToDataBaseFile = scratch.Path();
  qInd_ProblDataBase = false;
  TAppInit::UseContext(ProgramContext(Dialogs()));
  auto window = std::make_unique<TfrmItems>();
  window->show();
  Child<TZLIniRadioGroup>(*window, "zlIniRgrpModus")
      ->findChildren<QRadioButton*>()[modusIndex]
      ->click();
  QCoreApplication::processEvents();
  return window;
}

void StopWindow(std::unique_ptr<TfrmItems>& window) {
  window.reset();
  toolkit::DestroyApplicationWindows();
  TAppInit::FinalizeApp();
}

void ConversionPassAgainstConverter() {
  ScratchDatabase scratch;
  FillGenesisSigns(scratch.Path(), "ab");
  const std::string bibleFile = scratch.Folder() + "/bible.txt";
  const std::string bible = BibleSizedText();
  std::ofstream(bibleFile, std::ios::binary) << bible;
  TDatModMain module(scratch.Path(), ProgramContext(Dialogs()));
  module.InitTables();
  std::string result;
  const auto [pass, converter] = Alternate(
      7, [&] { return CpuSeconds([&] { result = SearchSigns(module, bible); }); },
      [&] {
        return RunProcess({platform::ExecutableDir() + "lorvanta-convert", "--db", scratch.Path(),
                           bibleFile})
            .cpu;
      });
  if (result.size() < bible.size() / 4) throw std::runtime_error("the pass rendered too little");
  std::printf(
      "conversion pass over %zu bytes of UTF-8, CPU: window %.4f s, lorvanta-convert %.4f s\n",
      bible.size(), pass, converter);
  ReportRatio("window's conversion pass over the Bible, no widget / lorvanta-convert on the same",
              pass / converter, 3.0);
}

void WindowConvertAgainstPlainSetText() {
  ScratchDatabase scratch;
  FillGenesisSigns(scratch.Path(), "ab");
  auto window = StartWindow(scratch, 1);
  QPushButton& button = *Child<QPushButton>(*window, "btnOmzetten");
  QPlainTextEdit& phonetic = *Child<QPlainTextEdit>(*window, "mmPhoneticText");
  Child<QPlainTextEdit>(*window, "mmHebrText")->setPlainText(QString::fromStdString(GenesisText()));
  button.click();
  const QString result = phonetic.toPlainText();
  QCoreApplication::processEvents();
  const auto [convert, floor] = Alternate(
      15,
      [&] {
        return Seconds([&] {
          button.click();
          window->repaint();
        });
      },
      [&] {
        return Seconds([&] {
          phonetic.setPlainText(result);
          window->repaint();
        });
      });
  std::printf(
      "Genesis in the window (%s): convert and paint %.4f s, set the result and paint %.4f s\n",
      qPrintable(QGuiApplication::platformName()), convert, floor);
  ReportRatio(
      "window convert of Genesis, button to painted / the same result put into the box, on " +
          QGuiApplication::platformName().toStdString(),
      convert / floor, 1.5);
  StopWindow(window);
}

constexpr int kRows = 6000;

// `kRows` signs of shin with shin dot and a number; with `blank`, each holds a space.
void FillItems(const std::string& path, bool blank) {
  sqlite::Database db(sqlite::LoadApi(SqliteLibraryPath()), path, 1000);
  db.Exec("begin");
  sqlite::Statement insert =
      db.Prepare("insert into Items (_id, pkey, itm_HebrSign) values (?, ?, ?)");
  for (int i = 0; i < kRows; ++i) {
    insert.Reset();
    insert.BindInteger(1, (i + 1) * 10);
    insert.BindText(2, "key " + std::to_string(i));
    insert.BindText(3, "\xD7\xA9\xD7\x81" + std::string(blank ? " " : "") + std::to_string(i));
    insert.Step();
  }
  db.Exec("commit");
}

// A maintenance walk, clicked with the main window open on its Mapping page.
double WalkWithTheWindowOpen(bool blank, QPushButton* TfrmDataBase::*button) {
  ScratchDatabase scratch;
  FillItems(scratch.Path(), blank);
  auto window = StartWindow(scratch, 1);
  Child<QTabWidget>(*window, "thePageControl")
      ->setCurrentWidget(Child<QWidget>(*window, "tbshtOverz"));
  TfrmDataBase::ShowForm();
  QCoreApplication::processEvents();
  const double seconds = Seconds([&] { (frmDataBase->*button)->click(); });
  if (MainDataMod->SQLQryItems.RecordCount() != kRows)
    throw std::runtime_error("the walk lost rows");
  StopWindow(window);
  return seconds;
}

// What each row costs at least: one update, committed on its own.
double PlainUpdates() {
  ScratchDatabase scratch;
  FillItems(scratch.Path(), false);
  sqlite::Database db(sqlite::LoadApi(SqliteLibraryPath()), scratch.Path(), 1000);
  db.Exec("pragma journal_mode = persist");
  sqlite::Statement update =
      db.Prepare("update Items set itm_Nm = ?, itm_KeyWords = ? where _id = ?");
  return Seconds([&] {
    for (int i = 0; i < kRows; ++i) {
      db.Exec("begin");
      update.Reset();
      update.BindText(1, "1513;1473;" + std::to_string(i));
      update.BindText(2, "05E9;05C1;" + std::to_string(i));
      update.BindInteger(3, (i + 1) * 10);
      update.Step();
      db.Exec("commit");
    }
  });
}

void WalksAgainstPlainUpdates() {
  const auto [codes, codesPlain] = Alternate(
      3, [] { return WalkWithTheWindowOpen(false, &TfrmDataBase::btnUnicodeCodes); }, PlainUpdates);
  std::printf("Unicode codes over %d rows %.3f s, plain updates %.3f s\n", kRows, codes,
              codesPlain);
  ReportRatio(
      "\"Unicode codes\" over 6,000 rows, main window on the Mapping page / plain "
      "update-and-commit",
      codes / codesPlain, 1.5);
  const auto [purify, purifyPlain] = Alternate(
      3, [] { return WalkWithTheWindowOpen(true, &TfrmDataBase::btnPurify); }, PlainUpdates);
  std::printf("Purify over %d rows %.3f s, plain updates %.3f s\n", kRows, purify, purifyPlain);
  ReportRatio("Purify over 6,000 rows, main window on the Mapping page / plain update-and-commit",
              purify / purifyPlain, 1.5);
}

// Seconds of each paint of the widgets of one window, from a common start.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
  ~PaintWatch() override { qApp->removeEventFilter(this); }
  std::vector<double> paints;
  QElapsedTimer clock;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->window() == window_)
      paints.push_back(double(clock.nsecsElapsed()) / 1e9);
    return false;
  }

 private:
  QWidget* window_;
};

// Milliseconds from `press` until the grid's cells have been painted again.
double MillisecondsToPainted(PaintWatch& watch, const std::function<void()>& press) {
  QCoreApplication::processEvents();
  watch.paints.clear();
  watch.clock.start();
  press();
  while (watch.paints.empty() && watch.clock.elapsed() < 10'000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  QCoreApplication::processEvents();  // the flush that follows the paint
  const double ms = double(watch.clock.nsecsElapsed()) / 1e6;
  if (watch.paints.empty()) throw std::runtime_error("the grid was not painted after a key");
  return ms;
}

void GridKeysOnABigTable() {
  constexpr int kRounds = 15;
  ScratchDatabase scratch;
  FillGeneratedSigns(scratch.Path(), 100'000);
  auto window = StartWindow(scratch, 1);
  Child<QTabWidget>(*window, "thePageControl")
      ->setCurrentWidget(Child<QWidget>(*window, "tbshtOverz"));
  toolkit::DBGrid& grid = *Child<toolkit::DBGrid>(*window, "theDbgrd");
  window->activateWindow();
  grid.setFocus();
  QCoreApplication::processEvents();
  PaintWatch watch(window.get());
  std::vector<double> ends, pages, posts;
  for (int round = 0; round < kRounds; ++round) {
    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    ends.push_back(MillisecondsToPainted(
        watch, [&] { QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier); }));
  }
  QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
  for (int round = 0; round < kRounds; ++round)
    pages.push_back(
        MillisecondsToPainted(watch, [&] { QTest::keyClick(&grid, Qt::Key_PageDown); }));
  grid.setCurrentIndex(grid.model()->index(grid.currentIndex().row(), 1));
  for (int round = 0; round < kRounds; ++round) {
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Y);  // opens the cell's editor with the letter typed
    QWidget* editor = QApplication::focusWidget();
    if (!editor || editor == &grid) throw std::runtime_error("typing opened no editor");
    posts.push_back(MillisecondsToPainted(watch, [&] { QTest::keyClick(editor, Qt::Key_Return); }));
  }
  if (MainDataMod->SQLQryItems.PendingChanges().size() != 0)
    throw std::runtime_error("a typed cell was not written");
  std::printf(
      "grid of 100,000 rows, key to painted, median of %d: Ctrl+End %.2f ms, PageDown "
      "%.2f ms, typed cell posted with Enter %.2f ms\n",
      kRounds, Median(ends), Median(pages), Median(posts));
  ReportRatio("grid of 100,000 rows, Ctrl+End, key to painted (ms)", Median(ends), 16);
  ReportRatio("grid of 100,000 rows, PageDown, key to painted (ms)", Median(pages), 16);
  ReportRatio("grid of 100,000 rows, typed cell posted with Enter, key to painted (ms)",
              Median(posts), 16);
  StopWindow(window);
}

// A user reaches for a window once it is up: what it reads and prepares
// after it shows (the rest of the table's rows, the filter's keys) is done
// in the moment that takes.
void LetTheWindowSettle() {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 500) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  if (!MainDataMod->SQLQryItems.AllRead())
    throw std::runtime_error("the window did not read its rows within half a second");
}

// Milliseconds from one key typed into the filter box until the grid is
// painted, over a table of as many signs as the whole Bible has.
void FilterKeysOnABibleSizedTable() {
  constexpr int kRounds = 15, kBibleSigns = 6410;
  ScratchDatabase scratch;
  FillGeneratedSigns(scratch.Path(), kBibleSigns);
  auto window = StartWindow(scratch, 1);
  Child<QTabWidget>(*window, "thePageControl")
      ->setCurrentWidget(Child<QWidget>(*window, "tbshtOverz"));
  window->activateWindow();
  LetTheWindowSettle();
  QLineEdit& box = *Child<ItemsFilterBar>(*window, "filterBar")->edtFilter;
  QCoreApplication::processEvents();
  PaintWatch watch(window.get());
  // What the box does when it takes the focus is part of the user's click:
  // only a window manager gives the window, and so the box, the focus.
  const double focus =
      MillisecondsToPainted(watch, [&] { QTest::mouseClick(&box, Qt::LeftButton); });
  if (!box.hasFocus())
    throw std::runtime_error("the filter box did not take the focus: no window manager?");
  const auto typed = [&](const QString& key) {
    return MillisecondsToPainted(watch, [&] {
      QTest::sendKeyEvent(QTest::Press, &box, Qt::Key_unknown, key, {});
      QTest::sendKeyEvent(QTest::Release, &box, Qt::Key_unknown, key, {});
    });
  };
  const QString bet = QStringLiteral("\u05D1");
  const double first = typed(bet);
  const int kept = Child<toolkit::DBGrid>(*window, "theDbgrd")->Model().rowCount();
  if (kept == 0 || kept == kBibleSigns)
    throw std::runtime_error("the filter kept no row, or every row");
  std::vector<double> hebrew, latin, cleared;
  for (int round = 0; round < kRounds; ++round) {
    cleared.push_back(MillisecondsToPainted(watch, [&] { QTest::keyClick(&box, Qt::Key_Escape); }));
    hebrew.push_back(typed(bet));
    QTest::keyClick(&box, Qt::Key_Escape);
    latin.push_back(typed(QStringLiteral("b")));  // every rendering is "ab": every row stays
    QTest::keyClick(&box, Qt::Key_Escape);
  }
  std::printf(
      "filter box over %d signs, to painted: click into it %.2f ms, first Hebrew key %.2f ms; "
      "median of %d: Hebrew key %.2f ms, Latin key keeping every row %.2f ms, Escape %.2f ms\n",
      kBibleSigns, focus, first, kRounds, Median(hebrew), Median(latin), Median(cleared));
  ReportRatio("filter box over 6,410 signs, click into it, click to painted (ms)", focus, 16);
  ReportRatio("filter box over 6,410 signs, first typed key, key to painted (ms)", first, 16);
  ReportRatio("filter box over 6,410 signs, typed key, key to painted (ms)", Median(hebrew), 16);
  ReportRatio("filter box over 6,410 signs, key keeping every row, key to painted (ms)",
              Median(latin), 16);
  StopWindow(window);
}

// Answers the file question with one file and every other question No.
class FileAnswer final : public UserDialogs {
 public:
  explicit FileAnswer(std::string file) : file_(std::move(file)), installed_(*this) {}
  void ShowMessage(const std::string& text) override { shown.push_back(text); }
  bool AskYesNo(const std::string&, const std::string& text) override {
    shown.push_back(text);
    return false;
  }
  std::optional<std::string> ChooseFileToOpen(const std::string&) override { return file_; }
  std::optional<std::string> ChooseFileToSave(const std::string&) override { return {}; }
  std::optional<std::string> ChooseFolder(const std::string&) override { return {}; }
  void ShowErrorReport(const std::string& text) override { shown.push_back(text); }
  std::vector<std::string> shown;

 private:
  std::string file_;
  ScopedDialogs installed_;
};

// The visible button that cancels a running piece of work, if there is one.
QAbstractButton* CancelButton() {
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    for (QAbstractButton* button : top->findChildren<QAbstractButton*>())
      if (button->isVisible() && button->text().remove('&').compare("Cancel") == 0) return button;
  }
  return nullptr;
}

struct WindowImport {
  double seconds;
  double cpuSeconds;
  double longestUnpainted;
  double cancelSeconds;  // from the click on Cancel to the import's end; -1 without one
};

// "Import table..." of `file` in a window on a fresh empty database; with
// `cancelAfter` > 0, Cancel is clicked that many seconds into the import.
WindowImport ImportInTheWindow(const std::string& file, double cancelAfter) {
  ScratchDatabase scratch("/dev/shm");
  FileAnswer answer(file);  // the data module shows what goes wrong through it too
  auto window = StartWindow(scratch, 1);
  QAction& import = *Child<QAction>(*window, "mnItmImportTable");
  PaintWatch watch(window.get());
  double clicked = -1;
  QTimer cancel;
  cancel.setSingleShot(true);
  QObject::connect(&cancel, &QTimer::timeout, [&] {
    if (QAbstractButton* button = CancelButton()) {
      clicked = double(watch.clock.nsecsElapsed()) / 1e9;
      button->click();
    }
  });
  watch.clock.start();
  const double cpuStart = CpuSeconds();
  if (cancelAfter > 0) cancel.start(int(cancelAfter * 1000));
  import.trigger();
  const double seconds = double(watch.clock.nsecsElapsed()) / 1e9;
  const double cpuSeconds = CpuSeconds() - cpuStart;
  if (!answer.shown.empty()) throw std::runtime_error("the import said: " + answer.shown.front());
  double longest = 0, last = 0;
  for (double paint : watch.paints) {
    if (paint > seconds) break;
    longest = std::max(longest, paint - last);
    last = paint;
  }
  longest = std::max(longest, seconds - last);
  StopWindow(window);
  return {seconds, cpuSeconds, longest, clicked < 0 ? -1 : seconds - clicked};
}

void WindowImportAgainstConverter() {
  constexpr size_t kLines = 50'000;
  ScratchDatabase files("/dev/shm");
  const std::string file = files.Folder() + "/50k.tsv";
  WriteTableFile(file, kLines);
  const auto [inWindow, converter] = Alternate(
      3, [&] { return ImportInTheWindow(file, 0).cpuSeconds; },
      [&] {
        ScratchDatabase empty("/dev/shm");
        return RunProcess({platform::ExecutableDir() + "lorvanta-convert", "--import-table", file,
                           "--db", empty.Path()})
            .cpu;
      });
  const WindowImport watched = ImportInTheWindow(file, 0);
  // Cancel halfway through, wherever the import's own speed puts that.
  const WindowImport cancelled = ImportInTheWindow(file, watched.seconds / 2);
  std::printf(
      "\"Import table...\" of %zu lines, CPU: window %.3f s, lorvanta-convert %.3f s; longest "
      "unpainted %.3f s; Cancel %s\n",
      kLines, inWindow, converter, watched.longestUnpainted,
      cancelled.cancelSeconds < 0 ? "not offered" : "offered");
  ReportRatio("window's \"Import table...\" of 50,000 lines / lorvanta-convert --import-table",
              inWindow / converter, 2.0);
  ReportRatio("window's \"Import table...\": longest time unpainted (s)", watched.longestUnpainted,
              0.1);
  // Without a Cancel, the whole import is what the user waits for.
  ReportRatio("window's \"Import table...\": Cancel to the import's end (s)",
              cancelled.cancelSeconds < 0 ? cancelled.seconds : cancelled.cancelSeconds, 0.25);
}

// General rules of reading, enough to make every word of the sample go
// through conditions and actions of each kind.
const char* const kSampleRules =
    "when tsere and next \u05D9 and next bare then vowel \"\u00EA\" and next silent\n"
    "when shewa and first then shewa vocal \"\u0259\"\n"
    "when shewa and last then shewa silent\n"
    "when shewa and previous long vowel and not last then shewa vocal \"\u0259\"\n"
    "when bgdkpt and dagesh and after vowel then double\n"
    "when dagesh and first then single\n"
    "when \u05D7 \u05E2 and patah and last then vowel before\n"
    "when ending \u05D9\u05D4\u05D5\u05D4 and first then word \"yhwh\"\n";

void RulesSampleKeys() {
  constexpr int kRounds = 15;
  ScratchDatabase scratch;
  FillGenesisSigns(scratch.Path(), "ab");
  auto window = StartWindow(scratch, 1);
  mapping::PutRules(*MainDataMod, StoredRules{"bench", kSampleRules});
  Child<QAction>(*window, "mnItmContextRules")->trigger();
  QCoreApplication::processEvents();
  QPlainTextEdit& box = *frmRules->sample->mmSample;
  frmRules->activateWindow();
  box.setFocus();
  box.moveCursor(QTextCursor::End);
  QCoreApplication::processEvents();
  PaintWatch watch(frmRules.data());
  std::vector<double> typed, erased;
  for (int round = 0; round < kRounds; ++round) {
    typed.push_back(MillisecondsToPainted(watch, [&] {
      QTest::sendKeyEvent(QTest::Click, &box, Qt::Key_unknown, QStringLiteral("\u05D1"), {});
    }));
    erased.push_back(
        MillisecondsToPainted(watch, [&] { QTest::keyClick(&box, Qt::Key_Backspace); }));
  }
  if (frmRules->sample->mmExplain->toPlainText().isEmpty())
    throw std::runtime_error("the sample was not explained");
  std::printf(
      "rules window sample (Genesis 1:1-5), key to painted, median of %d: typed %.2f ms, "
      "Backspace %.2f ms\n",
      kRounds, Median(typed), Median(erased));
  ReportRatio("rules window sample of Genesis 1:1-5, typed key to painted (ms)", Median(typed), 16);
  StopWindow(window);
}

void ConvertInTheWindow() {
  ConversionPassAgainstConverter();
  WindowConvertAgainstPlainSetText();
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  toolkit::Application application(argc, argv);
  const std::pair<const char*, void (*)()> parts[] = {{"convert", ConvertInTheWindow},
                                                      {"walks", WalksAgainstPlainUpdates},
                                                      {"grid", GridKeysOnABigTable},
                                                      {"filter", FilterKeysOnABibleSizedTable},
                                                      {"import", WindowImportAgainstConverter},
                                                      {"rules", RulesSampleKeys}};
  const QStringList named = QCoreApplication::arguments().mid(1);
  try {
    for (const auto& [name, run] : parts)
      if (named.isEmpty() || named.contains(QString::fromLatin1(name))) run();
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "window_bench: %s\n", error.what());
    return 1;
  }
}
