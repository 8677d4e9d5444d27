#include "mapping/fields.h"

#include <cstdio>

#include "common/text_codec.h"
#include "platform/program_text.h"

namespace mapping {

Unescaped UnescapeField(std::string_view field) {
  if (field == "\\N") return {};
  std::string value;
  for (size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\') {
      value += field[i];
      continue;
    }
    const char next = i + 1 < field.size() ? field[++i] : '\0';
    switch (next) {
      case 't':
        value += '\t';
        break;
      case 'n':
        value += '\n';
        break;
      case 'r':
        value += '\r';
        break;
      case '\\':
        value += '\\';
        break;
      default:
        return {std::nullopt, next == '\0' ? Translated("mapping", "a backslash ends the field")
                                           : Formatted(Translated("mapping", "unknown escape \\%1"),
                                                       {std::string(1, next)})};
    }
  }
  return {std::move(value), {}};
}

std::string CodePoints(std::string_view text) {
  const std::u16string units = Utf8ToUtf16(text);
  std::string codes;
  for (size_t i = 0; i < units.size(); ++i) {
    char32_t cp = units[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units.size())
      cp = 0x10000 + ((cp - 0xD800) << 10) + (units[++i] - 0xDC00);
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", unsigned(cp));
    if (!codes.empty()) codes += ' ';
    codes += code;
  }
  return codes;
}

std::vector<std::string_view> SplitAtTabs(std::string_view line) {
  std::vector<std::string_view> fields;
  for (size_t start = 0;;) {
    const size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

}  // namespace mapping
