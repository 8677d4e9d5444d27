// The walk alone: Genesis through a mapping table held in a hash map.
#include <benchmark/benchmark.h>

#include <unordered_map>

#include "bench_support.h"
#include "engine/sign_walk.h"

namespace {

// Renders each sign from the map and copies the skip characters through.
struct MapRender {
  static constexpr bool kKeepsSkips = true;
  const std::unordered_map<std::string, std::string>& renderings;
  std::string result;
  void Sign(std::string_view sign) {
    auto it = renderings.find(std::string(sign));
    result += it == renderings.end() ? std::string_view("#") : std::string_view(it->second);
  }
  void Skip(std::string_view skips) { result += skips; }
};

// Gives every sign it meets the rendering "ab".
struct Collect {
  static constexpr bool kKeepsSkips = false;
  std::unordered_map<std::string, std::string>& renderings;
  void Sign(std::string_view sign) { renderings.emplace(sign, "ab"); }
};

template <class Sink>
void Walk(Sink& sink, std::string_view text) {
  engine::SignWalk<engine::Utf8Units, Sink> walk(sink);
  walk.Feed(text);
  walk.Finish();
}

void BM_EngineConvertGenesis(benchmark::State& state) {
  const std::string genesis = GenesisText();
  std::unordered_map<std::string, std::string> renderings;
  Collect collect{renderings};
  Walk(collect, genesis);
  for (auto _ : state) {
    MapRender render{renderings, {}};
    Walk(render, genesis);
    benchmark::DoNotOptimize(render.result);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(genesis.size()));
  state.counters["bytes"] = double(genesis.size());
  state.counters["signs"] = double(renderings.size());
}
BENCHMARK(BM_EngineConvertGenesis)->Unit(benchmark::kMillisecond);

}  // namespace
