#pragma once
// The rule layer as every convert run uses it, the converter's and the
// window's alike: the run's sink hands each sign to Sign and calls EndWord
// where the walk meets skip characters and after its last sign; the word's
// renderings, through the rules, go to `out` (anything JoinedRenderings writes
// to) as the table's would. A sign with a maqaf ends its word. A word longer
// than kLongestWord signs (a text without spaces) is ruled in pieces of that
// length, and at most RememberedWords::kWords words are remembered, so
// memory stays flat whatever the input.
//
// A word's rendering is a pure function of its signs, so a word met before
// is not ruled again: its whole rendering, remembered, is written at once,
// and the table is not even asked for its signs' renderings. Only a word
// whose rendering joins what stands before it (one that starts with a
// combining mark) is ruled each time.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/context_rules.h"
#include "engine/remembered_words.h"
#include "engine/rendering_join.h"

namespace engine {

class RuledWords {
 public:
  static constexpr size_t kLongestWord = 256;

  // What the table renders a sign as; asked for the signs of a word that is
  // ruled, and the view must hold until that word's EndWord returns. It must
  // give a sign the same rendering for the object's life (one table, read
  // once), as a word met again is not ruled again.
  using RenderingOf = std::function<std::string_view(std::string_view sign)>;

  RuledWords(ContextRules& rules, RenderingOf renderingOf)
      : rules_(rules), renderingOf_(std::move(renderingOf)) {}

  // Told every word as it is ruled, with what fired (--explain, the window's
  // explanation); then every word is ruled. None by default.
  using Explainer = std::function<void(const WordExplanation&)>;
  void SetExplainer(Explainer explainer) { explainer_ = std::move(explainer); }

  template <class Out>
  void Sign(std::string_view sign, Out& out) {
    signs_ += sign;
    ends_.push_back(signs_.size());
    if (EndsWord(sign) || ends_.size() >= kLongestWord) EndWord(out);
  }

  template <class Out>
  void EndWord(Out& out) {
    if (ends_.empty()) return;
    if (const Rendering word = Render(); word.signs == nullptr) {
      out.Put(word.whole);
    } else {
      for (const std::string& rendering : *word.signs) compositions_.Put(out, rendering);
    }
    signs_.clear();
    ends_.clear();
  }

 private:
  // A word's rendering: whole, to be written as it stands, or sign by sign
  // (when `signs` is set), each to be joined to what stands before it.
  struct Rendering {
    std::string_view whole;
    const std::vector<std::string>* signs = nullptr;
  };
  // The rendering joined as a convert run joins it, and whether joining
  // looked at what stood before the word.
  struct Joined {
    std::string text;
    bool leaned = false;
    // Joining looks here for the character a combining mark joins.
    std::string_view Text() {
      leaned = leaned || text.empty() || (static_cast<unsigned char>(text[0]) & 0xC0) == 0x80;
      return text;
    }
    void Truncate(size_t size) { text.resize(size); }
    void Put(std::string_view piece) { text += piece; }
  };

  // The maqaf, U+05BE, is D6 BE in UTF-8.
  static bool EndsWord(std::string_view sign) {
    for (size_t at = 1; at < sign.size(); ++at)
      if (sign[at] == '\xBE' && sign[at - 1] == '\xD6') return true;
    return false;
  }
  Rendering Render();
  Rendering Explained();
  // The held word through the rules, its signs' renderings asked for.
  const std::vector<std::string>& Rule(std::vector<RuleFiring>* fired);
  void Join(const std::vector<std::string>& renderings);

  ContextRules& rules_;
  RenderingOf renderingOf_;
  Explainer explainer_;
  // The held word: its signs one after the other, and where each ends.
  std::string signs_;
  std::vector<size_t> ends_;
  // The held word as the rules read it, with the renderings it was given.
  std::vector<WordSign> word_;
  std::vector<RuleFiring> fired_;
  Joined joined_;
  JoinedRenderings compositions_;
  RememberedWords remembered_;
};

}  // namespace engine
