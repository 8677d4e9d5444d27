#pragma once
// The mapping table as a convert run needs it: every Items row's sign and
// rendering, in the Items query's order (sign, then title), and a lookup of
// the row that renders a sign. Where rows share a sign, the first in that
// order wins, as the data module's search does. Loaded once; a convert run
// does not change the table.
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  // The rendering as convert writes it: NULL as nothing, text as the
  // program's UTF-16 round trip leaves it.
  std::string_view Output(int row) const { return outputs_[size_t(row)]; }

 private:
  // A sign of up to 16 bytes is compared in the slot itself, two words.
  struct Slot {
    std::uint64_t head, tail;
    std::uint32_t length;
    std::int32_t row;
  };
  // The bytes of a short sign, zero-padded, read with fixed-size loads: a
  // copy of a variable length would be a library call per sign.
  static Slot SlotOf(std::string_view sign, std::int32_t row) {
    static_assert(std::endian::native == std::endian::little);
    const auto load = [&](size_t at, auto word) {
      std::memcpy(&word, sign.data() + at, sizeof word);
      return std::uint64_t(word);
    };
    const size_t n = sign.size();
    Slot slot{0, 0, std::uint32_t(n), row};
    if (n >= 8) {
      slot.head = load(0, std::uint64_t());
      if (n >= 16)
        slot.tail = load(8, std::uint64_t());
      else if (n > 8)
        slot.tail = load(n - 8, std::uint64_t()) >> (8 * (16 - n));
    } else if (n >= 4) {
      slot.head = load(0, std::uint32_t()) | load(n - 4, std::uint32_t()) << (8 * (n - 4));
    } else if (n >= 2) {
      slot.head = load(0, std::uint16_t()) | load(n - 2, std::uint16_t()) << (8 * (n - 2));
    } else if (n == 1) {
      slot.head = std::uint8_t(sign[0]);
    }
    return slot;
  }
  // Longer signs share a chain by their first 16 bytes and length.
  size_t Bucket(const Slot& slot) const {
    const std::uint64_t mixed =
        (slot.head ^ (slot.tail * 0xBF58476D1CE4E5B9ull) ^ slot.length) * 0x9E3779B97F4A7C15ull;
    return size_t(mixed >> 32) & mask_;
  }
  bool Holds(const Slot& slot, const Slot& wanted, std::string_view sign) const {
    return slot.head == wanted.head && slot.tail == wanted.tail && slot.length == wanted.length &&
           (sign.size() <= 16 || rows_[size_t(slot.row)].sign == sign);
  }
  int FindEquivalent(std::string_view sign) const;
  std::vector<ItemRow> rows_;
  std::vector<std::string> outputs_;
  std::vector<Slot> slots_;  // open addressing, a power of two long
  size_t mask_ = 0;
  mutable std::optional<engine::EquivalentSigns> equivalents_;  // built on first use
};

// The Items rows of `db`: one two-column query, nothing else opened.
// Raises the database's error when the table cannot be read.
SignMap LoadSignMap(sqlite::Database& db);

}  // namespace mapping
