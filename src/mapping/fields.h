#pragma once
// Fields of the tab-separated files the mapping operations write and read.
// Tab, line feed, carriage return and backslash inside a value are written
// as \t, \n, \r and \\; NULL is written as \N, apart from the empty text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/escaped_text.h"

namespace mapping {

using ::AppendEscaped;

struct Unescaped {
  std::optional<std::string> value;  // nullopt for \N
  std::string problem;               // why the field is malformed; empty when it is not
};
Unescaped UnescapeField(std::string_view field);

// The fields of one line, as cut at every tab; one field for a line without.
std::vector<std::string_view> SplitAtTabs(std::string_view line);

// The code points of UTF-8 text, "U+05D1 U+05BC".
std::string CodePoints(std::string_view text);

}  // namespace mapping
