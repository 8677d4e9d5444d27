#include "reference_words.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "common/text_codec.h"
#include "engine/canonical_decomposition.h"

namespace {

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
    fields.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
  fields.push_back(line.substr(start));
  return fields;
}

long Count(const std::string& field) {
  size_t used = 0;
  long count = 0;
  try {
    count = std::stol(field, &used);
  } catch (const std::exception&) {
    return 0;
  }
  return used == field.size() ? count : 0;
}

// Sof pasuq, paseq and maqaf, and the Latin marks a reading may end in.
bool IsTrailingPunctuation(char16_t c) {
  return c == u'\u05C3' || c == u'\u05C0' || c == u'\u05BE' ||
         std::u16string_view(u"-.,;:!?").find(c) != std::u16string_view::npos;
}

}  // namespace

std::vector<ReferenceWord> ReadReferenceWords(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<ReferenceWord> words;
  std::string line;
  std::getline(in, line);  // the header
  for (long number = 2; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::vector<std::string> fields = Fields(line);
    const long count = fields.size() == 4 ? Count(fields[1]) : 0;
    if (count <= 0)
      throw std::runtime_error(path + ", line " + std::to_string(number) +
                               ": not a word, a positive count and two readings");
    words.push_back({fields[0], count, fields[2], fields[3]});
  }
  return words;
}

bool IsParagraphMark(std::string_view word) {
  return word == "\u05E4" || word == "\u05E1";
}

std::string ComparisonForm(std::string_view reading) {
  std::u16string text = engine::CanonicalComposition(Utf8ToUtf16(reading));
  while (!text.empty() && (IsTrailingPunctuation(text.back()) || text.back() == u' '))
    text.pop_back();
  return Utf16ToUtf8(text);
}

std::string Difference(std::string_view ours, std::string_view reference) {
  const std::u16string a = Utf8ToUtf16(ours), b = Utf8ToUtf16(reference);
  const size_t shorter = std::min(a.size(), b.size());
  size_t front = 0;
  while (front < shorter && a[front] == b[front]) ++front;
  size_t back = 0;
  while (back < shorter - front && a[a.size() - 1 - back] == b[b.size() - 1 - back]) ++back;
  const auto middle = [&](const std::u16string& text) {
    std::string part = front == 0 ? "^" : "";
    part.append(Utf16ToUtf8(text.substr(front, text.size() - front - back)));
    if (back == 0) part.push_back('$');
    return part;
  };
  return middle(a) + " \u2192 " + middle(b);
}
