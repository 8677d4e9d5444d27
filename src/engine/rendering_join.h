#pragma once
// How a sign's rendering joins the text before it, the same in every place
// that renders a text: a rendering that starts with a combining diacritical
// mark (U+0300 to U+036F) adds it to the character before, in canonical
// composition, as a scheme's bare yod adds a circumflex to the vowel of the
// sign before it (i and a circumflex are one character, î), so the output
// reads and compares as the scheme's word. Text is UTF-8 throughout; raises
// AppError when the normaliser fails.
#include <string>
#include <string_view>

namespace engine {

// Where the last character of UTF-8 text starts (0 for empty text).
size_t LastCharacterStart(std::string_view text);

bool StartsWithCombiningMark(std::string_view rendering);

// `last` (one character, or nothing) followed by `marks`, in canonical composition.
std::string ComposedWithMarks(std::string_view last, std::string_view marks);

// Appends `rendering` to the text that `out` holds: anything with
// Text() -> string_view, Truncate(size) and Put(string_view).
template <class Out>
void PutRendering(Out& out, std::string_view rendering) {
  if (!StartsWithCombiningMark(rendering)) return out.Put(rendering);
  const size_t last = LastCharacterStart(out.Text());
  std::string joined = ComposedWithMarks(out.Text().substr(last), rendering);
  out.Truncate(last);
  out.Put(joined);
}

}  // namespace engine
