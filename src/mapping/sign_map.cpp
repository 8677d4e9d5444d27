#include "mapping/sign_map.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "common/text_codec.h"
#include "sqlite/database.h"

namespace mapping {

namespace {

std::string AsTheProgramWritesIt(const std::optional<std::string>& rendering) {
  if (!rendering) return {};
  if (!FirstInvalidUtf8(*rendering)) return *rendering;
  return Utf16ToUtf8(Utf8ToUtf16(*rendering));
}

}  // namespace

SignMap::SignMap(std::vector<ItemRow> rows) : rows_(std::move(rows)) {
  outputs_.reserve(rows_.size());
  for (const ItemRow& row : rows_) outputs_.push_back(AsTheProgramWritesIt(row.rendering));
  slots_.assign(std::bit_ceil(rows_.size() * 2 + 2), Slot{0, 0, 0, kNone});
  mask_ = slots_.size() - 1;
  for (size_t r = 0; r < rows_.size(); ++r) {
    const std::string& sign = rows_[r].sign;
    const Slot wanted = SlotOf(sign, std::int32_t(r));
    for (size_t s = Bucket(wanted);; s = (s + 1) & mask_) {
      if (slots_[s].row == kNone) {
        slots_[s] = wanted;
        break;
      }
      if (Holds(slots_[s], wanted, sign)) break;  // an earlier row holds this sign and wins
    }
  }
}

int SignMap::FindEquivalent(std::string_view sign) const {
  if (!equivalents_) {
    equivalents_.emplace();
    for (const ItemRow& row : rows_) equivalents_->Add(row.sign);
  }
  const std::string* other = equivalents_->Find(sign);
  return other ? Find(*other) : kNone;
}

SignMap LoadSignMap(sqlite::Database& db) {
  // The cast orders titles as the Items query does, which reads them so.
  sqlite::Statement rows = db.Prepare(
      "select itm_HebrSign, itm_PhoneticSign from Items "
      "order by itm_HebrSign, cast(itm_Title as varchar(254))");
  std::vector<ItemRow> items;
  while (rows.Step()) {
    if (rows.ColumnType(0) == SQLITE_NULL) continue;  // no sign matches it
    std::optional<std::string> rendering;
    if (rows.ColumnType(1) != SQLITE_NULL) rendering = rows.ColumnText(1);
    items.push_back({rows.ColumnText(0), std::move(rendering)});
  }
  return SignMap(std::move(items));
}

}  // namespace mapping
