// The main window's own paths against their yardsticks, each pair timed
// alternately in one run (A B A B ...), medians compared:
// - the window's conversion pass alone (one dataset search per sign, no
//   widget) over input of the whole Bible's size, against lorvanta-convert
//   converting the same file, process to process;
// - converting Genesis in the window, from the press of the button until
//   the window is painted, against putting the same result into the box
//   without converting (what the toolkit costs at least);
// - "Unicode codes" and "Purify" over 6,000 rows with the main window open
//   on its Mapping page, against 6,000 plain single-row update-and-commits.
// Run it under X11 (tools/bench uses xvfb-run) for the painting figures.
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "app/cls_appinit.h"
#include "app/globals.h"
#include "app/sign_search.h"
#include "bench_support.h"
#include "common/hv_inifile.h"
#include "common/text_codec.h"
#include "components/ZL_IniRadioGroup.h"
#include "data/datamodule.h"
#include "platform/environment.h"
#include "sqlite/database.h"
#include "toolkit/application.h"
#include "whole_program.h"
#include "windows/frm_database.h"
#include "windows/frm_items.h"

namespace {

// A started program on `scratch`: settings there, its database in use.
std::unique_ptr<TfrmItems> StartWindow(const ScratchDatabase& scratch, int modusIndex) {
  gPathToIniDir = scratch.Folder();
  qIniPropStorage = std::make_unique<THVIniClass>(scratch.Folder());
  qPathToDataBaseFile = scratch.Path();
  qInd_ProblDataBase = false;
  auto window = std::make_unique<TfrmItems>();
  window->show();
  window->zlIniRgrpModus->findChildren<QRadioButton*>()[modusIndex]->click();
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
  const std::u16string text = Utf8ToUtf16(bible);
  qPathToDataBaseFile = scratch.Path();
  TDatModMain module;
  module.InitTables();
  std::u16string result;
  const auto [pass, converter] = Alternate(
      7, [&] { return Seconds([&] { result = SearchSigns(module, text); }); },
      [&] {
        return TimeProcess(
            {platform::ExecutableDir() + "lorvanta-convert", "--db", scratch.Path(), bibleFile});
      });
  if (result.size() < text.size() / 2) throw std::runtime_error("the pass rendered too little");
  std::printf("conversion pass over %zu UTF-16 units: window %.4f s, lorvanta-convert %.4f s\n",
              text.size(), pass, converter);
  ReportRatio("window's conversion pass over the Bible, no widget / lorvanta-convert on the same",
              pass / converter, 3.0);
}

void WindowConvertAgainstPlainSetText() {
  ScratchDatabase scratch;
  FillGenesisSigns(scratch.Path(), "ab");
  auto window = StartWindow(scratch, 1);
  window->mmHebrText->setPlainText(QString::fromStdString(GenesisText()));
  window->btnOmzetten->click();
  const QString result = window->mmPhoneticText->toPlainText();
  QCoreApplication::processEvents();
  const auto [convert, floor] = Alternate(
      15,
      [&] {
        return Seconds([&] {
          window->btnOmzetten->click();
          window->repaint();
        });
      },
      [&] {
        return Seconds([&] {
          window->mmPhoneticText->setPlainText(result);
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
  window->thePageControl->setCurrentWidget(window->tbshtOverz);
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

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  toolkit::Application application(argc, argv);
  try {
    ConversionPassAgainstConverter();
    WindowConvertAgainstPlainSetText();
    WalksAgainstPlainUpdates();
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "window_bench: %s\n", error.what());
    return 1;
  }
}
