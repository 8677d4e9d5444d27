#include "dataset/field.h"

#include <optional>

#include "common/integer_text.h"
#include "common/text_codec.h"
#include "dataset/query.h"
#include "platform/app_error.h"
#include "platform/program_text.h"

namespace dataset {

const Value& Field::GetValue() const {
  return owner_.ActiveValue(index_);
}

bool Field::IsNull() const {
  return dataset::IsNull(GetValue());
}

std::string Field::AsString() const {
  return ValueText(GetValue());
}

std::u16string Field::AsUtf16() const {
  if (const auto* text = std::get_if<std::string>(&GetValue())) return Utf8ToUtf16(*text);
  return Utf8ToUtf16(AsString());
}

std::int64_t IntegerOfText(const std::string& text, const std::string& fieldName) {
  if (const std::optional<std::int64_t> number = ParseInteger(text)) return *number;
  throw AppError(
      Formatted(Translated("dataset", "\"%1\" is not a valid integer value for field %2"),
                {text, fieldName}));
}

std::int32_t Field::AsInteger() const {
  const Value& value = GetValue();
  if (dataset::IsNull(value)) return 0;
  const auto* number = std::get_if<std::int64_t>(&value);
  const std::int64_t integer =
      number ? *number : IntegerOfText(std::get<std::string>(value), name_);
  if (!FitsInt32(integer))
    throw AppError(
        Formatted(Translated("dataset", "%1 is too large for the 32-bit integer field %2"),
                  {ValueText(value), name_}));
  return static_cast<std::int32_t>(integer);
}

void Field::SetValue(Value value) {
  owner_.SetActiveValue(*this, std::move(value));
}

void Field::SetAsString(std::string_view text) {
  SetValue(std::string(text));
}

void Field::SetAsUtf16(std::u16string_view text) {
  SetValue(Utf16ToUtf8(text));
}

void Field::SetAsInteger(std::int64_t value) {
  SetValue(value);
}

}  // namespace dataset
