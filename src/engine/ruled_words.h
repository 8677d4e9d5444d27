#pragma once
// The rule layer as every convert run uses it, the converter's and the
// window's alike: the run's sink hands each sign with its table rendering to
// Sign and calls EndWord where the walk meets skip characters and after its
// last sign; the word's renderings, through the rules, go to `out` (anything
// PutRendering writes to) as the table's would. A sign with a maqaf ends its
// word. A word longer than kLongestWord signs (a text without spaces) is
// ruled in pieces of that length, and at most kRememberedWords words are
// remembered, so memory stays flat whatever the input.
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/context_rules.h"
#include "engine/rendering_join.h"

namespace engine {

class RuledWords {
 public:
  static constexpr size_t kLongestWord = 256;

  // Every sign must be given the same rendering for the object's life (one
  // table, read once), as a word met again is not ruled again.
  explicit RuledWords(ContextRules& rules) : rules_(rules) {
    remembered_.reserve(kRememberedWords);
  }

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
    const auto& renderings = explainer_ ? rules_.Apply(Word(), &fired_) : Rendered();
    for (const std::string& rendering : renderings) PutRendering(out, rendering);
    if (explainer_) Explain(renderings);
    Clear();
  }

  // How many words' renderings are kept for their next occurrence; then
  // they are forgotten and kept anew.
  static constexpr size_t kRememberedWords = size_t(1) << 15;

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
  // The held word's renderings through the rules: a pure function of its
  // signs, so a word met before is not ruled again.
  const std::vector<std::string>& Rendered();

  ContextRules& rules_;
  std::string text_;  // the held signs and renderings, one after the other
  std::vector<Held> held_;
  std::vector<WordSign> word_;
  Explainer explainer_;
  std::vector<RuleFiring> fired_;
  std::unordered_map<std::string, std::vector<std::string>> remembered_;
  // The held signs one after the other: a sign starts with its letter, so
  // this says where each begins, and the table what each renders as.
  std::string key_;
};

}  // namespace engine
