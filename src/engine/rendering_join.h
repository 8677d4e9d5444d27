#pragma once
// How a sign's rendering joins the text before it, the same in every place
// that renders a text: a rendering that starts with a combining diacritical
// mark (U+0300 to U+036F) adds it to the character before, in canonical
// composition, as a scheme's bare yod adds a circumflex to the vowel of the
// sign before it (i and a circumflex are one character, î), so the output
// reads and compares as the scheme's word. Text is UTF-8 throughout; raises
// AppError when the normaliser fails.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// Where the last character of UTF-8 text starts (0 for empty text).
size_t LastCharacterStart(std::string_view text);

bool StartsWithCombiningMark(std::string_view rendering);

// `last` (one character, or nothing) followed by `marks`, in canonical composition.
std::string ComposedWithMarks(std::string_view last, std::string_view marks);

// Appends renderings to the text that `out` holds (anything with
// Text() -> string_view, Truncate(size) and Put(string_view)), each
// composition made once: a text joins the same few renderings to the same
// few characters again and again, and a lookup costs a small part of what the
// normaliser does. The compositions made stay for the object's life; they are
// as many as the pairs of a character that ends a rendering (or a skip
// character) and a rendering that joins it.
class JoinedRenderings {
 public:
  template <class Out>
  void Put(Out& out, std::string_view rendering) {
    if (StartsWithCombiningMark(rendering))
      PutJoined(out, rendering);
    else
      out.Put(rendering);
  }
  // For a rendering known to start with a combining mark.
  template <class Out>
  void PutJoined(Out& out, std::string_view rendering) {
    const size_t last = LastCharacterStart(out.Text());
    const std::string& joined = Joined(out.Text().substr(last), rendering);
    out.Truncate(last);
    out.Put(joined);
  }

 private:
  // ComposedWithMarks(last, marks), which depends on their joined text alone.
  const std::string& Joined(std::string_view last, std::string_view marks);

  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, std::string, Hash, std::equal_to<>> joined_;
  std::string key_;  // reused, so that a lookup allocates nothing
};

}  // namespace engine
