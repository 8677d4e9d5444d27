/*
 * Decides whether a mapping row passes the typed search and the to-do or done choice. Set works
 * out, once for each typed text, its ASCII-lowered form, its canonical key, the key's first
 * character and, for a single sign, its letter and sorted marks. Accepts then tries the rendering
 * ignoring ASCII case, then a plain substring of the sign, and only after that the sign's
 * canonical key, which KeyOf computes once per sign and keeps in keys_ across calls.
 */
#include "mapping/row_filter.h"

#include <algorithm>
#include <variant>

#include "common/text_codec.h"
#include "engine/canonical_decomposition.h"
#include "engine/mark_order.h"
#include "engine/transliteration.h"
#include "mapping/scheme_fill.h"
#include "platform/ascii_case.h"

namespace mapping {

namespace {

// Every byte of a multi-byte UTF-8 character is 0x80 or above, so this tells whether the text is
// plain ASCII.
bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Text of ASCII and the Hebrew block (U+0580..U+05FF) only: none of those
// characters decomposes, so its canonical key holds the same characters.
bool DecomposesToItself(std::string_view text) {
  // Lead bytes 0xD6 and 0xD7 begin the two-byte characters from U+0580 to U+05FF. Any other
  // non-ASCII byte, or such a lead byte as the last byte, gives false.
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) continue;
    if ((byte != 0xD6 && byte != 0xD7) || i + 1 == text.size()) return false;
    ++i;
  }
  return true;
}

// An empty text gives an empty result. Otherwise the first byte and every continuation byte after
// it (10xxxxxx) make up the first UTF-8 character.
std::string_view FirstCharacter(std::string_view text) {
  size_t end = text.empty() ? 0 : 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return text.substr(0, end);
}

// `lowered` must already be ASCII-lowered, as Set makes typedLowered_, because only the bytes of
// `text` are lowered here. The empty test covers an empty `text`, where std::search returns end
// even for an empty pattern.
bool ContainsIgnoringAsciiCase(std::string_view text, std::string_view lowered) {
  return std::search(text.begin(), text.end(), lowered.begin(), lowered.end(),
                     [](char a, char b) { return platform::AsciiLower(a) == b; }) != text.end() ||
         lowered.empty();
}

bool IsLetter(char16_t c) {
  return engine::Classify(c) == engine::CharClass::HebrewLetter;
}

// Whether the canonical key holds a sign of `letter` (any sign, without
// one) whose attached characters include all of `marks` (sorted).
bool HoldsSignWithMarks(std::u16string_view key, std::optional<char16_t> letter,
                        std::u16string_view marks) {
  // The key is cut into pieces that each start at a letter and run to the next letter; a piece
  // before the first letter has no letter. For typed bet with dagesh, a sign whose key is bet,
  // dagesh, qamets gives the attached characters dagesh and qamets, which include dagesh, so it
  // matches.
  for (size_t start = 0, end; start < key.size(); start = end) {
    end = start + 1;
    while (end < key.size() && !IsLetter(key[end])) ++end;
    const bool lettered = IsLetter(key[start]);
    // With a typed letter, only pieces that start with that letter count. With marks alone, every
    // piece is tried.
    if (letter && (!lettered || key[start] != *letter)) continue;
    // `lettered`, as 0 or 1, drops the letter from the piece and from its length.
    std::u16string attached(key.substr(lettered ? start + 1 : start, end - start - lettered));
    // std::includes needs both ranges sorted, which is why Set sorts typedMarks_ too.
    std::sort(attached.begin(), attached.end());
    if (std::includes(attached.begin(), attached.end(), marks.begin(), marks.end())) return true;
  }
  return false;
}

// Calls `use` with the value's text, nullptr for NULL; a text is not copied.
template <class Use>
bool WithText(const dataset::Value& value, Use use) {
  // A string value is handed on in place. Any other value is shown as text in a local string,
  // whose pointer lasts only while `use` runs.
  if (dataset::IsNull(value)) return use(nullptr);
  if (const auto* text = std::get_if<std::string>(&value)) return use(text);
  const std::string shown = dataset::ValueText(value);
  return use(&shown);
}

}  // namespace

// Every derived field is recomputed from `typed`, so nothing of an earlier search remains; this
// must run before Accepts.
void RowFilter::Set(std::string_view typed, RowsShown rows) {
  typed_ = typed;
  typedLowered_ = platform::AsciiLowered(typed);
  typedKey_ = engine::CanonicalDecomposition(Utf8ToUtf16(typed));
  typedFirst_ = FirstCharacter(Utf16ToUtf8(typedKey_));
  const auto letters = std::count_if(typedKey_.begin(), typedKey_.end(), IsLetter);
  // One sign means a non-empty key with no letter (marks alone) or with a single letter standing
  // first. Two letters, or a letter after a mark, leave only the whole-key search.
  oneSign_ = !typedKey_.empty() && (letters == 0 || (letters == 1 && IsLetter(typedKey_[0])));
  typedLetter_.reset();
  typedMarks_ = typedKey_;
  if (oneSign_ && letters == 1) {
    typedLetter_ = typedKey_[0];
    typedMarks_.erase(0, 1);
  }
  std::sort(typedMarks_.begin(), typedMarks_.end());
  rows_ = rows;
}

// Computes one key and drops it, so that the normaliser's first-use work happens here and not on
// the first keystroke.
void RowFilter::LoadNormaliser() {
  engine::CanonicalKey("\xD7\x91\xD6\xBC");  // bet with dagesh
}

bool RowFilter::Accepts(std::string_view sign, const std::string* rendering) const {
  if (rows_ != RowsShown::All &&
      IsUnfilled(rendering ? dataset::Value(*rendering) : dataset::kNull) !=
          (rows_ == RowsShown::ToDo))
    return false;
  if (typed_.empty()) return true;
  // A rendering match ends the test before any canonical work on the sign.
  if (rendering && ContainsIgnoringAsciiCase(*rendering, typedLowered_)) return true;
  return SignMatches(sign);
}

bool RowFilter::Accepts(const dataset::Value& sign, const dataset::Value& rendering) const {
  // A NULL sign is compared as empty text; a NULL rendering is passed on as nullptr.
  return WithText(sign, [&](const std::string* signText) {
    return WithText(rendering, [&](const std::string* renderingText) {
      return Accepts(signText ? std::string_view(*signText) : std::string_view(), renderingText);
    });
  });
}

bool RowFilter::SignMatches(std::string_view sign) const {
  // The byte-for-byte match comes first and finds every sign spelled exactly as typed.
  if (sign.find(typed_) != std::string_view::npos) return true;
  // Text without marks has no other spelling; a sign without the first
  // character of the typed key cannot hold the key.
  if (IsAscii(typed_) || IsAscii(sign)) return false;
  // Such a sign is its own key, so a sign lacking the key's first character is ruled out without
  // being decomposed.
  if (DecomposesToItself(sign) && sign.find(typedFirst_) == std::string_view::npos) return false;
  const std::u16string& key = KeyOf(sign);
  if (key.find(typedKey_) != std::u16string::npos) return true;
  // Reached only when the key does not hold the typed key as a whole. A single typed sign may then
  // still match a sign of its letter whose marks include the typed ones.
  return oneSign_ && HoldsSignWithMarks(key, typedLetter_, typedMarks_);
}

const std::u16string& RowFilter::KeyOf(std::string_view sign) const {
  // The transparent TextHash and equal_to<> let the lookup take a string_view, so a hit builds no
  // string. Keys are never removed, and the returned reference stays valid when later inserts
  // rehash the map.
  auto key = keys_.find(sign);
  if (key == keys_.end())
    key = keys_.emplace(sign, engine::CanonicalDecomposition(Utf8ToUtf16(sign))).first;
  return key->second;
}

void RowFilter::PrepareSign(const dataset::Value& sign) const {
  const auto* text = std::get_if<std::string>(&sign);
  // ASCII signs are skipped because SignMatches returns for them before it asks for a key.
  if (text && !IsAscii(*text)) KeyOf(*text);
}

}  // namespace mapping
