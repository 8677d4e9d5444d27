#pragma once
// A field value as it is held in memory: NULL, an integer or a text.
#include <cstdint>
#include <ostream>
#include <string>
#include <variant>

namespace dataset {

using Value = std::variant<std::monostate, std::int64_t, std::string>;
inline const Value kNull;

inline bool IsNull(const Value& value) {
  return std::holds_alternative<std::monostate>(value);
}

// The value as text: empty for NULL, decimal for an integer.
std::string ValueText(const Value& value);

// Readable form for test output: NULL, 42 or "text".
std::ostream& operator<<(std::ostream& out, const Value& value);

}  // namespace dataset
