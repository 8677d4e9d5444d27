// The data layer's two hot paths: a search of the Items query (the engine
// makes one per sign) and one row inserted, posted and committed.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "common/app_context.h"
#include "data/datamodule.h"
#include "sqlite/database.h"

namespace {

std::string Sign(int i) {
  return "\xD7\x90" + std::to_string(i);
}

void FillItems(const std::string& path, int rows) {
  sqlite::Database db(sqlite::LoadApi(SqliteLibraryPath()), path, 1000);
  db.Exec("begin");
  sqlite::Statement insert = db.Prepare(
      "insert into Items (_id, pkey, itm_HebrSign, itm_PhoneticSign) values (?, ?, ?, 'x')");
  for (int i = 0; i < rows; ++i) {
    insert.Reset();
    insert.BindInteger(1, (i + 1) * 10);
    insert.BindText(2, "key " + std::to_string(i));
    insert.BindText(3, Sign(i));
    insert.Step();
  }
  db.Exec("commit");
}

// One search per iteration over an Items query of state.range(0) rows; half
// of the searched signs are present, half absent.
void BM_LocateItems(benchmark::State& state) {
  const int rows = int(state.range(0));
  ScratchDatabase scratch;
  FillItems(scratch.Path(), rows);
  TDatModMain module(scratch.Path(), ProgramContext(Dialogs()));
  module.InitTables();
  std::vector<std::string> wanted;
  for (int i = 0; i < 4096; ++i) wanted.push_back(i % 2 ? Sign((i * 7919) % rows) : Sign(rows + i));
  size_t next = 0;
  int found = 0;
  for (auto _ : state) {
    found += module.SQLQryItems.Locate("itm_HebrSign", wanted[next]);
    next = (next + 1) & 4095;
  }
  benchmark::DoNotOptimize(found);
  state.counters["rows"] = rows;
}
BENCHMARK(BM_LocateItems)->Arg(1000)->Arg(10000)->Arg(100000)->Iterations(1000000);

// One Items row inserted and posted through the data module: its counter is
// posted and committed, then the row itself.
void BM_PostItem(benchmark::State& state) {
  ScratchDatabase scratch;
  TDatModMain module(scratch.Path(), ProgramContext(Dialogs()));
  module.InitTables();
  int i = 0;
  for (auto _ : state) {
    module.SQLQryItems.Append();
    module.SQLQryItemsitm_HebrSign.SetAsString(Sign(i++));
    module.SQLQryItems.Post();
  }
}
BENCHMARK(BM_PostItem)->Iterations(2000);

// The same row written by plain SQLite: one insert and one commit.
void BM_PlainInsertCommit(benchmark::State& state) {
  ScratchDatabase scratch;
  sqlite::Database db(sqlite::LoadApi(SqliteLibraryPath()), scratch.Path(), 1000);
  sqlite::Statement insert = db.Prepare(
      "insert into Items (_id, pkey, itm_Fk_Subj, itm_HebrSign, itm_PhoneticSign) "
      "values (?, ?, 0, ?, '%')");
  int i = 0;
  for (auto _ : state) {
    db.Exec("begin");
    insert.Reset();
    insert.BindInteger(1, (i + 1) * 10);
    insert.BindText(2, "2026-12-15 10:00:00:" + std::to_string(i));
    insert.BindText(3, Sign(i++));
    insert.Step();
    db.Exec("commit");
  }
}
BENCHMARK(BM_PlainInsertCommit)->Iterations(2000);

}  // namespace
