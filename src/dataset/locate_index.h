#pragma once
// An index over one field of a query's rows, for exact searches: rows by
// text, by integer and the rows holding NULL. Texts sit in an open-addressing
// table whose slots hold each text's first bytes, so a search of a short text
// (a sign) is decided in the slot, without copying the text searched for.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/text_key.h"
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
    const Slot* slot = SlotOf(text);
    if (!slot) return nullptr;
    if (slot->only) return slot->only;
    return FirstByPosition(entries_[size_t(slot->entry)].rows);
  }
  void Add(const Value& value, Row* row);
  void Remove(const Value& value, Row* row);
  void Reserve(size_t rows);

 private:
  struct Slot {
    TextKey key;
    std::int32_t entry = -1;  // into entries_; -1 for a free slot
    Row* only = nullptr;      // the entry's row when it has exactly one
  };
  // A text once held keeps its entry, with no rows when none holds it now.
  struct Entry {
    std::string text;
    std::vector<Row*> rows;
  };
  size_t Bucket(const TextKey& key) const { return size_t(key.Mix() >> 32) & (slots_.size() - 1); }
  const Slot* SlotOf(std::string_view text) const {
    if (slots_.empty()) return nullptr;
    const TextKey key = TextKey::Of(text);
    for (size_t s = Bucket(key);; s = (s + 1) & (slots_.size() - 1)) {
      const Slot& slot = slots_[s];
      if (slot.entry < 0) return nullptr;
      if (slot.key.SameAs(key) && (key.Whole() || entries_[size_t(slot.entry)].text == text))
        return &slot;
    }
  }
  Slot* SlotOf(std::string_view text) {
    return const_cast<Slot*>(std::as_const(*this).SlotOf(text));
  }
  Slot& SlotFor(std::string_view text);  // adds an entry when there is none
  const Row* FirstByPosition(const std::vector<Row*>& rows) const;
  void Rehash(size_t slotCount);

  const RowList& order_;
  std::vector<Slot> slots_;  // a power of two long, at most half full
  std::vector<Entry> entries_;
  std::unordered_map<std::int64_t, std::vector<Row*>> numbers_;
  std::vector<Row*> nulls_;
};

}  // namespace dataset
