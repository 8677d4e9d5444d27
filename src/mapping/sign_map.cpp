#include "mapping/sign_map.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "common/text_codec.h"
#include "sqlite/database.h"

namespace mapping {

namespace {

std::uint64_t Mix(std::uint64_t value) {
  value = (value ^ (value >> 31)) * 0xBF58476D1CE4E5B9ull;
  return value ^ (value >> 29);
}

std::string AsTheProgramWritesIt(const std::optional<std::string>& rendering) {
  if (!rendering) return {};
  if (!FirstInvalidUtf8(*rendering)) return *rendering;
  return Utf16ToUtf8(Utf8ToUtf16(*rendering));
}

}  // namespace

SignMap::Slot SignMap::SlotOf(std::string_view sign, std::int32_t row) {
  Slot slot{0, 0, std::uint32_t(sign.size()), row};
  std::memcpy(&slot.head, sign.data(), std::min<size_t>(sign.size(), 8));
  if (sign.size() > 8)
    std::memcpy(&slot.tail, sign.data() + 8, std::min<size_t>(sign.size() - 8, 8));
  return slot;
}

bool SignMap::Holds(const Slot& slot, const Slot& wanted, std::string_view sign) const {
  if (slot.head != wanted.head || slot.tail != wanted.tail || slot.length != wanted.length)
    return false;
  return sign.size() <= 16 || rows_[size_t(slot.row)].sign == sign;
}

// Longer signs share a chain by their first 16 bytes and length.
size_t SignMap::Bucket(const Slot& slot, size_t mask) {
  return Mix(slot.head * 0x9E3779B97F4A7C15ull ^ slot.tail ^ (std::uint64_t(slot.length) << 56)) &
         mask;
}

SignMap::SignMap(std::vector<ItemRow> rows) : rows_(std::move(rows)) {
  outputs_.reserve(rows_.size());
  for (const ItemRow& row : rows_) outputs_.push_back(AsTheProgramWritesIt(row.rendering));
  slots_.assign(std::bit_ceil(rows_.size() * 2 + 2), Slot{0, 0, 0, kNone});
  const size_t mask = slots_.size() - 1;
  for (size_t r = 0; r < rows_.size(); ++r) {
    const std::string& sign = rows_[r].sign;
    const Slot wanted = SlotOf(sign, std::int32_t(r));
    for (size_t s = Bucket(wanted, mask);; s = (s + 1) & mask) {
      if (slots_[s].row == kNone) {
        slots_[s] = wanted;
        break;
      }
      if (Holds(slots_[s], wanted, sign)) break;  // an earlier row holds this sign and wins
    }
  }
}

int SignMap::Find(std::string_view sign) const {
  const Slot wanted = SlotOf(sign, kNone);
  const size_t mask = slots_.size() - 1;
  for (size_t s = Bucket(wanted, mask);; s = (s + 1) & mask) {
    const Slot& slot = slots_[s];
    if (slot.row == kNone) return kNone;
    if (Holds(slot, wanted, sign)) return slot.row;
  }
}

int SignMap::Find(std::string_view sign, bool equivalent) const {
  const int exact = Find(sign);
  if (exact != kNone || !equivalent) return exact;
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
