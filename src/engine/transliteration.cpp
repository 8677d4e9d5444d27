#include "engine/transliteration.h"

#include <utility>

#include "engine/sign_walk.h"

namespace engine {

static_assert(cns_hebrtekens.size() == 27 && cns_hebrtekens.front() == u'\u05D0' &&
              cns_hebrtekens.back() == u'\u05EA');
static_assert(cns_skiptekens.size() == 26);

bool NeedsTable(std::u16string_view text) {
  for (char16_t c : text)
    if (Classify(c) != CharClass::Skip) return true;
  return false;
}

namespace {

// search: every sign's rendering, with the skip characters between them.
struct RenderSink {
  static constexpr bool kKeepsSkips = true;
  explicit RenderSink(SignTable& aTable) : table(aTable) {}
  SignTable& table;
  std::u16string result;
  void Sign(std::u16string_view sign) { result += table.getphonetic(std::u16string(sign)); }
  void Skip(std::u16string_view skips) { result += skips; }
};

// input: skip characters play no part, so they are not kept.
struct CollectSink {
  static constexpr bool kKeepsSkips = false;
  explicit CollectSink(SignTable& aTable) : table(aTable) {}
  SignTable& table;
  void Sign(std::u16string_view sign) { table.InsertInTable(std::u16string(sign)); }
};

}  // namespace

struct Run::Walk {
  virtual ~Walk() = default;
  virtual void Feed(std::u16string_view piece) = 0;
  virtual void Finish() = 0;
  virtual std::u16string TakeResult() { return {}; }
};

namespace {

template <class Sink>
struct WalkOf final : Run::Walk {
  explicit WalkOf(SignTable& table) : sink(table) {}
  void Feed(std::u16string_view piece) override { walk.Feed(piece); }
  void Finish() override { walk.Finish(); }
  std::u16string TakeResult() override {
    if constexpr (Sink::kKeepsSkips) return std::exchange(sink.result, {});
    return {};
  }
  Sink sink;
  SignWalk<Utf16Units, Sink> walk{sink};
};

}  // namespace

Run::Run(bewerk aBewerking, SignTable& table) {
  if (aBewerking == bewerk::search)
    walk_ = std::make_unique<WalkOf<RenderSink>>(table);
  else
    walk_ = std::make_unique<WalkOf<CollectSink>>(table);
}

Run::~Run() = default;
void Run::Feed(std::u16string_view piece) {
  walk_->Feed(piece);
}
void Run::Finish() {
  walk_->Finish();
}
std::u16string Run::TakeResult() {
  return walk_->TakeResult();
}

std::u16string doOmzetten(std::u16string_view lInput, bewerk aBewerking, SignTable& table) {
  Run run(aBewerking, table);
  run.Feed(lInput);
  run.Finish();
  return run.TakeResult();
}

}  // namespace engine
