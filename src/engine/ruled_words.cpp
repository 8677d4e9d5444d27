#include "engine/ruled_words.h"

namespace engine {
namespace {

// The word as the rules render it, joined as a convert run joins it.
struct Joined {
  std::string text;
  std::string_view Text() const { return text; }
  void Truncate(size_t size) { text.resize(size); }
  void Put(std::string_view piece) { text += piece; }
};

}  // namespace

void RuledWords::Keep(std::string_view sign, std::string_view rendering) {
  text_ += sign;
  key_ += sign;
  const size_t signEnd = text_.size();
  text_ += rendering;
  held_.push_back({signEnd, text_.size()});
}

// The maqaf, U+05BE, is D6 BE in UTF-8.
bool RuledWords::EndsWord(std::string_view sign) {
  return sign.find("\xD6\xBE") != sign.npos;
}

std::span<const WordSign> RuledWords::Word() {
  word_.clear();
  size_t start = 0;
  for (const Held& held : held_) {
    const std::string_view text(text_);
    word_.push_back({text.substr(start, held.signEnd - start),
                     text.substr(held.signEnd, held.renderingEnd - held.signEnd)});
    start = held.renderingEnd;
  }
  return word_;
}

const std::vector<std::string>& RuledWords::Rendered() {
  if (const auto found = remembered_.find(key_); found != remembered_.end()) return found->second;
  if (remembered_.size() >= kRememberedWords) remembered_.clear();
  return remembered_.emplace(key_, rules_.Apply(Word())).first->second;
}

void RuledWords::Clear() {
  text_.clear();
  key_.clear();
  held_.clear();
}

void RuledWords::Explain(const std::vector<std::string>& renderings) {
  Joined joined;
  for (const std::string& rendering : renderings) PutRendering(joined, rendering);
  explainer_({word_, fired_, renderings, std::move(joined.text)});
  fired_.clear();
}

}  // namespace engine
