// A collect of Genesis through the writer, with the window's undo history
// listening, against the undo of that collect as one step: the undo must
// take no longer than the collect. And "Unicode codes" over the table of
// Genesis' signs against its own undo: both write every row through the
// writer, so the codes may take at most twice as long.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench_support.h"
#include "common/app_context.h"
#include "data/datamodule.h"
#include "engine/sign_walk.h"
#include "mapping/items_writer.h"
#include "mapping/sign_cleanup.h"
#include "mapping/undo_history.h"
#include "whole_program.h"

namespace {

struct CollectSink {
  static constexpr bool kKeepsSkips = false;
  mapping::ItemsWriter& writer;
  void Sign(std::string_view sign) { writer.Collect(sign); }
};

mapping::ItemsWriter::Sink Quiet() {
  return {[](std::string_view) {}, [](const std::string&) {}};
}

// Each iteration: the collect of Genesis into an empty table, then its undo;
// the two timed apart, the undo's time the one measured.
void BM_UndoOfAGenesisCollect(benchmark::State& state) {
  const std::string genesis = GenesisText();
  double collectSeconds = 0, undoSeconds = 0;
  size_t rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ScratchDatabase scratch("/dev/shm");
    TDatModMain module(scratch.Path(), ProgramContext(Dialogs()));
    module.InitTables();
    mapping::UndoHistory history(module);
    const auto collectStart = std::chrono::steady_clock::now();
    {
      const ItemsStep step(module, "collect");
      mapping::ItemsWriter writer(module, Quiet());
      CollectSink sink{writer};
      engine::SignWalk<engine::Utf8Units, CollectSink> walk(sink);
      walk.Feed(genesis);
      walk.Finish();
      writer.Commit();
      rows = writer.Totals().added;
    }
    collectSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - collectStart).count();
    state.ResumeTiming();
    const auto undoStart = std::chrono::steady_clock::now();
    const mapping::UndoHistory::Outcome undone = history.Undo();
    undoSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - undoStart).count();
    if (undone.rows != rows) state.SkipWithError("the undo did not take back every row");
  }
  state.counters["rows"] = double(rows);
  state.counters["collect_ms"] = 1000 * collectSeconds / double(state.iterations());
  state.counters["undo_ms"] = 1000 * undoSeconds / double(state.iterations());
  state.counters["undo/collect"] = undoSeconds / collectSeconds;
}
BENCHMARK(BM_UndoOfAGenesisCollect)->Unit(benchmark::kMillisecond)->Iterations(5);

// Each iteration: the codes of every row of a fresh table of Genesis' signs,
// then the undo of that step, each timed in CPU time; the ratio of the sums
// goes to the summary.
void BM_UnicodeCodesAgainstItsUndo(benchmark::State& state) {
  double codesSeconds = 0, undoSeconds = 0;
  int rows = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ScratchDatabase scratch("/dev/shm");
    FillGenesisSigns(scratch.Path(), "%");
    TDatModMain module(scratch.Path(), ProgramContext(Dialogs()));
    module.InitTables();
    mapping::UndoHistory history(module);
    state.ResumeTiming();
    const double codesStart = CpuSeconds();
    {
      const ItemsStep step(module, "Unicode codes");
      mapping::ItemsWriter writer(module, Quiet());
      rows = mapping::FillUnicodeCodes(module, writer, nullptr);
    }
    module.RefrSqlQry(module.SQLQryItems);  // as the window shows the file afterwards
    const double undoStart = CpuSeconds();
    const mapping::UndoHistory::Outcome undone = history.Undo();
    module.RefrSqlQry(module.SQLQryItems);
    const double undoEnd = CpuSeconds();
    codesSeconds += undoStart - codesStart;
    undoSeconds += undoEnd - undoStart;
    if (undone.rows != size_t(rows)) state.SkipWithError("the undo did not take back every row");
  }
  state.counters["rows"] = double(rows);
  state.counters["codes_ms"] = 1000 * codesSeconds / double(state.iterations());
  state.counters["undo_ms"] = 1000 * undoSeconds / double(state.iterations());
  ReportRatio("\"Unicode codes\" over Genesis' signs / its undo (CPU time)",
              codesSeconds / undoSeconds, 2.0);
}
BENCHMARK(BM_UnicodeCodesAgainstItsUndo)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
