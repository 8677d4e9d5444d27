#pragma once
// The one reading of a whole number from text, shared by the settings file,
// the fields and the controls: an optional sign and decimal digits, nothing
// else (no blanks, no other characters). A number that does not fit is no
// number: it never comes back as a different one.
#include <climits>
#include <cstdint>
#include <optional>
#include <string_view>

std::optional<std::int64_t> ParseInteger(std::string_view text);
std::optional<std::int32_t> ParseInt32(std::string_view text);

// Whether `value` fits a 32-bit signed integer.
constexpr bool FitsInt32(std::int64_t value) {
  return value >= INT32_MIN && value <= INT32_MAX;
}
