#include "mapping/row_filter.h"

#include "dataset/field.h"
#include "dataset/query.h"
#include "engine/mark_order.h"
#include "mapping/scheme_fill.h"
#include "platform/ascii_case.h"

namespace mapping {

namespace {

bool IsAscii(std::string_view text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

void RowFilter::Set(std::string_view typed, RowsShown rows) {
  typed_ = typed;
  typedLowered_ = platform::AsciiLowered(typed);
  typedKey_ = IsAscii(typed) ? std::string(typed) : engine::CanonicalKey(typed);
  rows_ = rows;
}

// Renderings are Latin: a user looking for "sh" also wants "Sh".
bool RowFilter::Accepts(std::string_view sign, const std::optional<std::string>& rendering) const {
  if (rows_ != RowsShown::All && IsUnfilled(rendering) != (rows_ == RowsShown::ToDo)) return false;
  if (typed_.empty()) return true;
  if (rendering && platform::AsciiLowered(*rendering).find(typedLowered_) != std::string::npos)
    return true;
  return SignMatches(sign);
}

bool RowFilter::SignMatches(std::string_view sign) const {
  if (sign.find(typed_) != std::string_view::npos) return true;
  // Text without marks has no other spelling.
  if (IsAscii(typed_) || IsAscii(sign)) return false;
  auto key = keys_.find(std::string(sign));
  if (key == keys_.end()) key = keys_.emplace(sign, engine::CanonicalKey(sign)).first;
  return key->second.find(typedKey_) != std::string::npos;
}

std::optional<std::string> RenderingAt(dataset::Query& query, int row,
                                       const dataset::Field& field) {
  const dataset::Value& value = query.RowValue(row, field.Index());
  if (dataset::IsNull(value)) return std::nullopt;
  return dataset::ValueText(value);
}

RenderedCount CountRendered(dataset::Query& query, const dataset::Field& rendering) {
  RenderedCount count;
  if (!query.Active()) return count;
  count.total = query.RecordCount();
  for (int row = 0; row < count.total; ++row)
    if (!IsUnfilled(RenderingAt(query, row, rendering))) ++count.rendered;
  return count;
}

}  // namespace mapping
