// The engine alone: Genesis through a mapping table held in a hash map.
#include <benchmark/benchmark.h>

#include <unordered_map>

#include "bench_support.h"
#include "common/text_codec.h"
#include "engine/transliteration.h"

namespace {

struct MapTable : engine::SignTable {
  std::unordered_map<std::u16string, std::u16string> renderings;
  std::u16string getphonetic(const std::u16string& sign) override {
    auto it = renderings.find(sign);
    return it == renderings.end() ? u"#" : it->second;
  }
  void InsertInTable(const std::u16string& sign) override { renderings.emplace(sign, u"%"); }
};

void BM_EngineConvertGenesis(benchmark::State& state) {
  const std::u16string genesis = Utf8ToUtf16(GenesisText());
  MapTable table;
  engine::doOmzetten(genesis, engine::bewerk::input, table);
  for (auto& [sign, rendering] : table.renderings) rendering = u"ab";
  for (auto _ : state)
    benchmark::DoNotOptimize(engine::doOmzetten(genesis, engine::bewerk::search, table));
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(genesis.size()));
  state.counters["code_units"] = double(genesis.size());
  state.counters["signs"] = double(table.renderings.size());
}
BENCHMARK(BM_EngineConvertGenesis)->Unit(benchmark::kMillisecond);

}  // namespace
