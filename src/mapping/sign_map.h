#pragma once
// The mapping table as a convert run needs it: every Items row's sign and
// rendering, in the Items query's order (sign, then title), and a lookup of
// the row that renders a sign. Where rows share a sign, the first in that
// order wins, as the data module's search does. Loaded once; a convert run
// does not change the table.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_key.h"
#include "engine/mark_order.h"

namespace sqlite {
class Database;
}

namespace mapping {

struct ItemRow {
  std::string sign;
  std::optional<std::string> rendering;  // nullopt for NULL
};

class SignMap {
 public:
  static constexpr int kNone = -1;

  explicit SignMap(std::vector<ItemRow> rows);

  const std::vector<ItemRow>& Rows() const { return rows_; }
  // The row that renders `sign` exactly, or kNone. Inline: once per sign.
  int Find(std::string_view sign) const {
    const Slot wanted = SlotOf(sign, kNone);
    for (size_t s = Bucket(wanted);; s = (s + 1) & mask_) {
      const Slot& slot = slots_[s];
      if (slot.row == kNone) return kNone;
      if (Holds(slot, wanted, sign)) return slot.row;
    }
  }
  // With `equivalent`: else the first row canonically equivalent to it.
  int Find(std::string_view sign, bool equivalent) const {
    const int exact = Find(sign);
    return exact != kNone || !equivalent ? exact : FindEquivalent(sign);
  }
  // How long, in bytes, a sign that Find(sign, equivalent) finds can be.
  size_t LongestMatch(bool equivalent) const {
    // A canonical decomposition holds at most four code points for each it
    // replaces, and a code point takes one to four bytes.
    return equivalent ? 16 * longestSign_ : longestSign_;
  }
  // The rendering as convert writes it: NULL as nothing, text as the
  // program's UTF-16 round trip leaves it.
  std::string_view Output(int row) const { return outputs_[size_t(row)]; }

 private:
  // A sign of up to 16 bytes is compared in the slot itself, two words.
  struct Slot {
    TextKey key;
    std::int32_t row;
  };
  static Slot SlotOf(std::string_view sign, std::int32_t row) { return {TextKey::Of(sign), row}; }
  // Longer signs share a chain by their first 16 bytes and length.
  size_t Bucket(const Slot& slot) const { return size_t(slot.key.Mix() >> 32) & mask_; }
  bool Holds(const Slot& slot, const Slot& wanted, std::string_view sign) const {
    return slot.key.SameAs(wanted.key) &&
           (wanted.key.Whole() || rows_[size_t(slot.row)].sign == sign);
  }
  int FindEquivalent(std::string_view sign) const;
  std::vector<ItemRow> rows_;
  std::vector<std::string> outputs_;
  std::vector<Slot> slots_;  // open addressing, a power of two long
  size_t mask_ = 0;
  size_t longestSign_ = 0;
  mutable std::optional<engine::EquivalentSigns> equivalents_;  // built on first use
};

// The Items rows of `db`: one two-column query, nothing else opened.
// Raises the database's error when the table cannot be read.
SignMap LoadSignMap(sqlite::Database& db);

}  // namespace mapping
