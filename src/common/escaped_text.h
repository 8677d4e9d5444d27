#pragma once
// Text written on one line of a tab-separated file or of a message list:
// tab, line feed, carriage return and backslash become \t, \n, \r and \\,
// so a value never breaks its line or its column and reads back exactly.
#include <optional>
#include <string>
#include <string_view>

// Appends `value` escaped; NULL (nullopt) as \N, apart from the empty text.
void AppendEscaped(std::string& out, std::optional<std::string_view> value);

// Appends `text` as a message line shows it: escaped as above, and every
// other control character (U+0000..U+001F, U+007F) as \xHH, so a line a
// program prints for a sign is one line whatever the sign holds.
void AppendMessageText(std::string& out, std::string_view text);
std::string MessageText(std::string_view text);
