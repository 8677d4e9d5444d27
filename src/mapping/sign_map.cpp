#include "mapping/sign_map.h"

#include <algorithm>

#include "common/text_codec.h"
#include "data/items_store.h"
#include "dataset/connection.h"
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
  for (const ItemRow& row : rows_) {
    std::string text = AsTheProgramWritesIt(row.rendering);
    const bool joins = engine::StartsWithCombiningMark(text);
    outputs_.push_back({std::move(text), joins});
  }
  signs_.Reserve(rows_.size());
  bool added = false;  // an earlier row holding the sign stays and wins
  for (size_t r = 0; r < rows_.size(); ++r) {
    longestSign_ = std::max(longestSign_, rows_[r].sign.size());
    signs_.Add(rows_[r].sign, std::int32_t(r), SignOfRow{this}, added);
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
  // Read as the Items query reads the title (the cast), and put in its order
  // here: SQLite's sort of every row would cost more than the whole lookup
  // of a book. Texts compare by their bytes, a NULL title first, as SQLite
  // compares them; rows alike in both keep the file's order.
  sqlite::Statement rows = db.Prepare(
      "select itm_HebrSign, itm_PhoneticSign, cast(itm_Title as varchar(254)) from Items");
  struct Read {
    ItemRow item;
    std::optional<std::string> title;
  };
  std::vector<Read> read;
  const auto text = [&rows](int column) {
    return rows.ColumnType(column) == SQLITE_NULL ? std::nullopt
                                                  : std::optional(rows.ColumnText(column));
  };
  while (rows.Step())
    if (rows.ColumnType(0) != SQLITE_NULL)  // no sign matches it
      read.push_back({{rows.ColumnText(0), text(1)}, text(2)});
  std::vector<std::uint32_t> order(read.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&read](std::uint32_t x, std::uint32_t y) {
    const Read& a = read[x];
    const Read& b = read[y];
    if (a.item.sign != b.item.sign) return a.item.sign < b.item.sign;
    return b.title && (!a.title || *a.title < *b.title);
  });
  std::vector<ItemRow> items;
  items.reserve(read.size());
  for (std::uint32_t i : order) items.push_back(std::move(read[i].item));
  return SignMap(std::move(items));
}

SignMap LoadSignMap(ItemsStore& store) {
  SignMap map = LoadSignMap(store.Connection().Db());
  store.Transaction().ReleaseReadLock();
  return map;
}

}  // namespace mapping
