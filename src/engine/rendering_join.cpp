/*
 * Joins a rendering that starts with a combining mark onto the last character written before it,
 * by recomposing the pair. Each composition is cached under the joined text of that character and
 * the marks.
 */
#include "engine/rendering_join.h"

#include "common/text_codec.h"
#include "engine/canonical_decomposition.h"

namespace engine {

// Steps back over continuation bytes. For 61 C3 A9 it passes A9, stops at C3 and returns 1.
size_t LastCharacterStart(std::string_view text) {
  size_t start = text.size();
  while (start > 0 && (static_cast<unsigned char>(text[--start]) & 0xC0) == 0x80) {
  }
  return start;
}

// U+0300..U+036F are CC 80..CD AF in UTF-8.
bool StartsWithCombiningMark(std::string_view rendering) {
  if (rendering.size() < 2) return false;
  const auto lead = static_cast<unsigned char>(rendering[0]);
  const auto next = static_cast<unsigned char>(rendering[1]);
  return lead == 0xCC || (lead == 0xCD && next <= 0xAF);
}

std::string ComposedWithMarks(std::string_view last, std::string_view marks) {
  std::string joined(last);
  joined += marks;
  return Utf16ToUtf8(CanonicalComposition(Utf8ToUtf16(joined)));
}

// A hit returns the cached string, and only a miss runs the normaliser.
const std::string& JoinedRenderings::Joined(std::string_view last, std::string_view marks) {
  key_.assign(last);
  key_.append(marks);
  if (const auto found = joined_.find(key_); found != joined_.end()) return found->second;
  return joined_.emplace(key_, ComposedWithMarks(last, marks)).first->second;
}

}  // namespace engine
