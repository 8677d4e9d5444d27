#include "dataset/value.h"

namespace dataset {

std::string ValueText(const Value& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
  return {};
}

std::ostream& operator<<(std::ostream& out, const Value& value) {
  if (IsNull(value)) return out << "NULL";
  if (std::holds_alternative<std::int64_t>(value)) return out << std::get<std::int64_t>(value);
  return out << '"' << std::get<std::string>(value) << '"';
}

}  // namespace dataset
