#include "mapping/explained_text.h"

#include "engine/rendering_join.h"
#include "engine/ruled_words.h"
#include "engine/sign_walk.h"
#include "mapping/rule_explanation.h"

namespace mapping {

namespace {

constexpr char16_t kMaqaf = u'\u05BE';

// Each sign's table rendering goes through the rules a word at a time;
// skip characters end the word and are copied through.
class ExplainingSink {
 public:
  static constexpr bool kKeepsSkips = true;

  ExplainingSink(const SignMap& table, engine::ContextRules& rules, ExplainedText& out)
      : table_(table),
        words_(rules, [this](std::string_view sign) { return table_.RenderingOf(sign); }),
        out_(out) {
    words_.SetExplainer([this, &rules](const engine::WordExplanation& word) {
      out_.words.push_back(ExplanationText(word, rules.Rules()));
    });
  }
  ExplainingSink(const ExplainingSink&) = delete;
  ExplainingSink& operator=(const ExplainingSink&) = delete;

  void Sign(std::string_view sign) { words_.Sign(sign, *this); }
  void Skip(std::string_view skips) {
    EndWord();
    out_.text += skips;
  }
  void EndWord() { words_.EndWord(*this); }

  // The conversion as the rule layer extends it.
  std::string_view Text() const { return out_.text; }
  void Truncate(size_t size) { out_.text.resize(size); }
  void Put(std::string_view piece) { out_.text += piece; }

 private:
  const SignMap& table_;
  engine::RuledWords words_;
  ExplainedText& out_;
};

bool InWord(char16_t c) {
  return engine::Classify(c) != engine::CharClass::Skip;
}

}  // namespace

ExplainedText ConvertExplained(const SignMap& table, engine::ContextRules& rules,
                               std::string_view utf8) {
  ExplainedText result;
  ExplainingSink sink(table, rules, result);
  engine::SignWalk<engine::Utf8Units, ExplainingSink> walk(sink);
  walk.Feed(utf8);
  walk.Finish();
  sink.EndWord();
  return result;
}

// A maqaf ends the word it stands in: it belongs to the word before it.
std::pair<size_t, size_t> WordAround(std::u16string_view text, size_t at) {
  at = std::min(at, text.size());
  size_t begin = at;
  while (begin > 0 && InWord(text[begin - 1]) && text[begin - 1] != kMaqaf) --begin;
  size_t end = at;
  while (end < text.size() && InWord(text[end])) {
    if (text[end++] == kMaqaf) break;
  }
  if (begin == end && begin > 0 && text[begin - 1] == kMaqaf) {
    // Right after a maqaf: the word it ends.
    return WordAround(text, begin - 1);
  }
  return {begin, end};
}

}  // namespace mapping
