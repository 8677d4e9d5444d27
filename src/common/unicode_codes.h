#pragma once
// A text's UTF-16 code units as a list: in decimal ("1513;1473") or as four
// upper-case hexadecimal digits each ("05E9;05C1"), separated by ";".
#include <string>
#include <string_view>

std::string DecimalCodeUnits(std::u16string_view text);
std::string HexCodeUnits(std::u16string_view text);
