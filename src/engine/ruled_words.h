#pragma once
// The rule layer as every convert run uses it, the converter's and the
// window's alike: the run's sink hands each sign with its table rendering to
// Sign and calls EndWord where the walk meets skip characters and after its
// last sign; the word's renderings, through the rules, go to `out` (anything
// PutRendering writes to) as the table's would. A sign with a maqaf ends its
// word. A word longer than kLongestWord signs (a text without spaces) is
// ruled in pieces of that length, so memory stays flat whatever the input.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/context_rules.h"
#include "engine/rendering_join.h"

namespace engine {

class RuledWords {
 public:
  static constexpr size_t kLongestWord = 256;

  explicit RuledWords(ContextRules& rules) : rules_(rules) {}

  // Told every word as it is ruled, with what fired (--explain, the window's
  // explanation); none by default, which costs nothing.
  using Explainer = std::function<void(const WordExplanation&)>;
  void SetExplainer(Explainer explainer) { explainer_ = std::move(explainer); }

  template <class Out>
  void Sign(std::string_view sign, std::string_view rendering, Out& out) {
    Keep(sign, rendering);
    if (EndsWord(sign) || held_.size() >= kLongestWord) EndWord(out);
  }

  template <class Out>
  void EndWord(Out& out) {
    if (held_.empty()) return;
    const auto& renderings = rules_.Apply(Word(), explainer_ ? &fired_ : nullptr);
    for (const std::string& rendering : renderings) PutRendering(out, rendering);
    if (explainer_) Explain(renderings);
    Clear();
  }

 private:
  struct Held {
    size_t signEnd;       // in text_, after the sign
    size_t renderingEnd;  // in text_, after its rendering
  };
  void Keep(std::string_view sign, std::string_view rendering);
  static bool EndsWord(std::string_view sign);
  std::span<const WordSign> Word();
  void Clear();
  void Explain(const std::vector<std::string>& renderings);

  ContextRules& rules_;
  std::string text_;  // the held signs and renderings, one after the other
  std::vector<Held> held_;
  std::vector<WordSign> word_;
  Explainer explainer_;
  std::vector<RuleFiring> fired_;
};

}  // namespace engine
