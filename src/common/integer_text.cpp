#include "common/integer_text.h"

#include <charconv>

std::optional<std::int64_t> ParseInteger(std::string_view text) {
  // from_chars takes "-" but not "+"; "+-1" must stay no number.
  if (text.starts_with('+') && text.size() > 1 && text[1] != '-') text.remove_prefix(1);
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
  const std::optional<std::int64_t> number = ParseInteger(text);
  if (!number || !FitsInt32(*number)) return std::nullopt;
  return static_cast<std::int32_t>(*number);
}
