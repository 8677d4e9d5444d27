// The main window on the offscreen platform against lorvanta-convert on the
// same database, measured in one run: convert Genesis with every sign
// filled, and collect Genesis into an empty table; and lorvanta-convert
// against ICU's uconv on the same file; "Unicode codes" over 6,000 rows
// against as many plain single-row updates.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstdlib>
#include <filesystem>

#include "app/globals.h"
#include "bench_support.h"
#include "common/hv_inifile.h"
#include "components/ZL_IniRadioGroup.h"
#include "data/datamodule.h"
#include "platform/environment.h"
#include "sqlite/database.h"
#include "windows/frm_database.h"
#include "windows/frm_items.h"

namespace {

// A started program: settings in the scratch folder, the scratch database in use.
std::unique_ptr<TfrmItems> StartWindow(const ScratchDatabase& scratch, int modusIndex) {
  MainDataMod.reset();
  gPathToIniDir = scratch.Folder();
  qIniPropStorage = std::make_unique<THVIniClass>(scratch.Folder());
  qPathToDataBaseFile = scratch.Path();
  qInd_ProblDataBase = false;
  auto window = std::make_unique<TfrmItems>();
  window->show();
  window->zlIniRgrpModus->findChildren<QRadioButton*>()[modusIndex]->click();
  window->mmHebrText->setPlainText(QString::fromStdString(GenesisText()));
  QCoreApplication::processEvents();
  return window;
}

// From the press of the button until the result is painted.
void PressAndPaint(TfrmItems& window) {
  window.btnOmzetten->click();
  QCoreApplication::processEvents();
}

void RunConverter(const std::string& arguments) {
  const std::string command = platform::ExecutableDir() + "lorvanta-convert " + arguments + " > /dev/null";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("lorvanta-convert failed");
}

void BM_WindowConvertGenesis(benchmark::State& state) {
  ScratchDatabase scratch;
  FillGenesisSigns(scratch.Path(), "ab");
  auto window = StartWindow(scratch, 1);
  for (auto _ : state) PressAndPaint(*window);
  window.reset();
  MainDataMod.reset();
}
BENCHMARK(BM_WindowConvertGenesis)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_ConverterProcessGenesis(benchmark::State& state) {
  ScratchDatabase scratch;
  FillGenesisSigns(scratch.Path(), "ab");
  for (auto _ : state) RunConverter("--db " + scratch.Path() + " " + GenesisPath());
}
BENCHMARK(BM_ConverterProcessGenesis)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// ICU's own Hebrew-Latin transliteration of the same file, for scale.
void BM_UconvGenesis(benchmark::State& state) {
  const std::string command = "uconv -x Hebrew-Latin -o /dev/null " + GenesisPath();
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("uconv is not installed (Debian icu-devtools)");
      break;
    }
}
BENCHMARK(BM_UconvGenesis)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_WindowInputGenesis(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    ScratchDatabase scratch;
    auto window = StartWindow(scratch, 0);
    state.ResumeTiming();
    PressAndPaint(*window);
    state.PauseTiming();
    window.reset();
    MainDataMod.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WindowInputGenesis)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_ConverterCollectGenesis(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    ScratchDatabase scratch;
    state.ResumeTiming();
    RunConverter("--collect --db " + scratch.Path() + " " + GenesisPath());
  }
}
BENCHMARK(BM_ConverterCollectGenesis)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void FillItems(const std::string& path, int rows) {
  sqlite::Database db(sqlite::LoadApi(SqliteLibraryPath()), path, 1000);
  db.Exec("begin");
  sqlite::Statement insert = db.Prepare("insert into Items (_id, pkey, itm_HebrSign) values (?, ?, ?)");
  for (int i = 0; i < rows; ++i) {
    insert.Reset();
    insert.BindInteger(1, (i + 1) * 10);
    insert.BindText(2, "key " + std::to_string(i));
    insert.BindText(3, "\xD7\xA9\xD7\x81" + std::to_string(i));
    insert.Step();
  }
  db.Exec("commit");
}

constexpr int kUnicodeRows = 6000;

// "Unicode codes" on the maintenance window: every row edited, posted and
// committed on its own.
void BM_UnicodeCodes6000(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    ScratchDatabase scratch;
    FillItems(scratch.Path(), kUnicodeRows);
    auto window = StartWindow(scratch, 0);
    TfrmDataBase::ShowForm();
    state.ResumeTiming();
    frmDataBase->btnUnicodeCodes->click();
    state.PauseTiming();
    delete frmDataBase.data();
    window.reset();
    MainDataMod.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_UnicodeCodes6000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// The same number of plain single-row updates, each committed.
void BM_PlainUpdateCommit6000(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    ScratchDatabase scratch;
    FillItems(scratch.Path(), kUnicodeRows);
    sqlite::Database db(sqlite::LoadApi(SqliteLibraryPath()), scratch.Path(), 1000);
    sqlite::Statement update =
        db.Prepare("update Items set itm_Nm = ?, itm_KeyWords = ? where pkey = ?");
    state.ResumeTiming();
    for (int i = 0; i < kUnicodeRows; ++i) {
      db.Exec("begin");
      update.Reset();
      update.BindText(1, "1513;1473;" + std::to_string(i));
      update.BindText(2, "05E9;05C1;" + std::to_string(i));
      update.BindText(3, "key " + std::to_string(i));
      update.Step();
      db.Exec("commit");
    }
  }
}
BENCHMARK(BM_PlainUpdateCommit6000)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
