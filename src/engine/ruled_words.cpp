/*
 * Renders the held word from the remembered words when it was met before. Otherwise it rules the
 * word's signs, joins their renderings and remembers the result.
 */
#include "engine/ruled_words.h"

namespace engine {

RuledWords::Rendering RuledWords::Render() {
  if (explainer_) return Explained();
  if (const auto remembered = remembered_.Find(signs_)) return {*remembered};
  const std::vector<std::string>& renderings = Rule(nullptr);
  Join(renderings);
  // Joining reached before the word, so the result depends on earlier text. It is handed back sign
  // by sign and is not remembered.
  if (joined_.leaned) return {{}, &renderings};
  remembered_.Remember(signs_, joined_.text);
  return {joined_.text};
}

RuledWords::Rendering RuledWords::Explained() {
  const std::vector<std::string>& renderings = Rule(&fired_);
  Join(renderings);
  explainer_({word_, fired_, renderings, joined_.text});
  // Cleared after the explainer, so each word reports only its own firings.
  fired_.clear();
  return {{}, &renderings};
}

const std::vector<std::string>& RuledWords::Rule(std::vector<RuleFiring>* fired) {
  word_.clear();
  const std::string_view signs(signs_);
  size_t start = 0;
  // With ends_ {2, 5} over five bytes, the signs are bytes [0,2) and [2,5).
  for (const size_t end : ends_) {
    const std::string_view sign = signs.substr(start, end - start);
    word_.push_back({sign, renderingOf_(sign)});
    start = end;
  }
  return rules_.Apply(word_, fired);
}

void RuledWords::Join(const std::vector<std::string>& renderings) {
  joined_.text.clear();
  joined_.leaned = false;
  for (const std::string& rendering : renderings) compositions_.Put(joined_, rendering);
}

}  // namespace engine
