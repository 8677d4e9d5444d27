#include "common/unicode_codes.h"

#include <cstdio>

namespace {

template <class Format>
std::string CodeList(std::u16string_view text, Format format) {
  std::string list;
  for (size_t i = 0; i < text.size(); ++i) {
    if (i > 0) list += ';';
    list += format(text[i]);
  }
  return list;
}

}  // namespace

std::string DecimalCodeUnits(std::u16string_view text) {
  return CodeList(text, [](char16_t unit) { return std::to_string(unsigned(unit)); });
}

std::string HexCodeUnits(std::u16string_view text) {
  return CodeList(text, [](char16_t unit) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04X", unsigned(unit));
    return std::string(digits);
  });
}
