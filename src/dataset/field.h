#pragma once
// A named column of a query, read and written on the query's active row:
// the row being computed during a calculated-fields event, else the row
// being edited or inserted, else the current row. Field objects live as long
// as their query, across closing and reopening, so their addresses may be kept.
#include <cstdint>
#include <string>
#include <string_view>

#include "dataset/value.h"

namespace dataset {

class Query;

enum class FieldKind { Integer, Text };

// The integer a text stored in integer field `fieldName` holds; raises
// AppError when it holds none.
std::int64_t IntegerOfText(const std::string& text, const std::string& fieldName);

class Field {
 public:
  Field(Query& owner, std::string name) : owner_(owner), name_(std::move(name)) {}
  Field(const Field&) = delete;
  Field& operator=(const Field&) = delete;

  const std::string& FieldName() const { return name_; }
  FieldKind Kind() const { return kind_; }
  Query& DataSet() const { return owner_; }
  // Column of the field in the open result; -1 when not in it.
  int Index() const { return index_; }

  const Value& GetValue() const;
  bool IsNull() const;
  // Text of the value: empty for NULL.
  std::string AsString() const;
  std::u16string AsUtf16() const;
  // 0 for NULL; raises AppError for a text that is not a whole number and
  // for a number that does not fit 32 bits.
  std::int32_t AsInteger() const;

  // Setting requires the query to be editing or inserting.
  void SetValue(Value value);
  // An integer field takes a text as a number; an empty text is NULL.
  void SetAsString(std::string_view text);
  void SetAsUtf16(std::u16string_view text);
  void SetAsInteger(std::int64_t value);

 private:
  friend class Query;
  Query& owner_;
  std::string name_;
  FieldKind kind_ = FieldKind::Text;
  int index_ = -1;  // column in the open result; -1 when not bound
};

}  // namespace dataset
