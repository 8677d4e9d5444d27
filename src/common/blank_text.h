#pragma once
// Trimming as the settings file and the notes indicators do it: blanks and
// control characters (code points 0 to 32) at both ends.
#include <string_view>

std::string_view TrimBlanks(std::string_view text);
inline bool IsBlank(std::string_view text) {
  return TrimBlanks(text).empty();
}
