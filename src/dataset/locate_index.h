#pragma once
// An index over one field of a query's rows, for exact searches: rows by
// text, by integer and the rows holding NULL. Texts sit in a TextTable, so a
// search of a short text (a sign) is decided in its slot.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/text_table.h"
#include "dataset/row_list.h"
#include "dataset/value.h"

namespace dataset {

class LocateIndex {
 public:
  // An index over rows of `order`, which tells which of several rows comes first.
  explicit LocateIndex(const RowList& order) : order_(order) {}

  // The first row (by position) holding `value`; nullptr when none.
  const Row* First(const Value& value) const;
  // The same for a text. A text held by one row is answered from its slot,
  // without touching the entry: the search a convert run makes for every sign.
  const Row* FirstWithText(std::string_view text) const {
    const auto* slot = texts_.Find(text, TextOfEntry());
    if (!slot) return nullptr;
    if (slot->value.only) return slot->value.only;
    return FirstByPosition(entries_[slot->value.entry].rows);
  }
  void Add(const Value& value, Row* row);
  void Remove(const Value& value, Row* row);
  void Reserve(size_t rows);

 private:
  struct Found {
    size_t entry = 0;     // into entries_
    Row* only = nullptr;  // the entry's row when it has exactly one
  };
  // A text once held keeps its entry, with no rows when none holds it now.
  struct Entry {
    std::string text;
    std::vector<Row*> rows;
  };
  struct EntryText {
    const std::vector<Entry>& entries;
    std::string_view operator()(const Found& found) const { return entries[found.entry].text; }
  };
  EntryText TextOfEntry() const { return {entries_}; }
  const Row* FirstByPosition(const std::vector<Row*>& rows) const;

  const RowList& order_;
  TextTable<Found> texts_;
  std::vector<Entry> entries_;
  std::unordered_map<std::int64_t, std::vector<Row*>> numbers_;
  std::vector<Row*> nulls_;
};

}  // namespace dataset
