#include "common/edited_text.h"

#include <algorithm>

#include "common/text_codec.h"

namespace {

constexpr char16_t kParagraph = u'\u2029';
constexpr char16_t kLine = u'\u2028';

bool IsLowSurrogate(char16_t unit) {
  return unit >= 0xDC00 && unit <= 0xDFFF;
}

// The stored text's own line break: its first one, CR LF when it has none.
std::string FirstLineBreak(std::string_view text) {
  const size_t at = text.find_first_of("\r\n");
  if (at == std::string_view::npos) return "\r\n";
  if (text[at] == '\n') return "\n";
  return text.substr(at, 2) == "\r\n" ? "\r\n" : "\r";
}

}  // namespace

EditedText::EditedText(std::string stored, LineBreaks breaks)
    : stored_(std::move(stored)), breaks_(breaks) {
  for (size_t at = 0; at < stored_.size();) {
    const size_t start = at;
    std::u16string units;
    if (breaks_ == LineBreaks::Paragraphs && (stored_[at] == '\r' || stored_[at] == '\n')) {
      at += stored_.compare(at, 2, "\r\n") == 0 ? 2 : 1;
      units = std::u16string(1, kParagraph);
    } else {
      at = NextCodePointEnd(stored_, at);
      units = Utf8ToUtf16(std::string_view(stored_).substr(start, at - start));
    }
    shown_ += units;
    storedAt_.insert(storedAt_.end(), units.size(), start);
  }
  storedAt_.push_back(stored_.size());
  baseline_ = shown_;
}

bool EditedText::SetBaseline(std::u16string editorText) {
  aligned_ = editorText.size() == shown_.size();
  baseline_ = std::move(editorText);
  return aligned_;
}

std::string EditedText::Stored(std::u16string_view edited) const {
  if (!Changed(edited)) return stored_;
  if (!aligned_) return EncodeTyped(edited);
  const size_t shortest = std::min(baseline_.size(), edited.size());
  size_t prefix = 0;
  while (prefix < shortest && baseline_[prefix] == edited[prefix]) ++prefix;
  size_t suffix = 0;
  while (suffix < shortest - prefix &&
         baseline_[baseline_.size() - 1 - suffix] == edited[edited.size() - 1 - suffix])
    ++suffix;
  // Never split a surrogate pair between kept and replaced.
  if (prefix > 0 && prefix < baseline_.size() && IsLowSurrogate(baseline_[prefix])) --prefix;
  if (suffix > 0 && IsLowSurrogate(baseline_[baseline_.size() - suffix])) --suffix;
  const size_t keptEnd = storedAt_[prefix];
  const size_t keptStart = storedAt_[baseline_.size() - suffix];
  return stored_.substr(0, keptEnd) +
         EncodeTyped(edited.substr(prefix, edited.size() - suffix - prefix)) +
         stored_.substr(keptStart);
}

std::string EditedText::EncodeTyped(std::u16string_view typed) const {
  if (breaks_ == LineBreaks::AsText) return Utf16ToUtf8(typed);
  const std::string lineBreak = FirstLineBreak(stored_);
  std::string encoded;
  size_t from = 0;
  for (size_t i = 0; i <= typed.size(); ++i) {
    if (i < typed.size() && typed[i] != kParagraph && typed[i] != kLine) continue;
    encoded += Utf16ToUtf8(typed.substr(from, i - from));
    if (i < typed.size()) encoded += lineBreak;
    from = i + 1;
  }
  return encoded;
}
