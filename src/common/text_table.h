#pragma once
// An open-addressing hash table from texts to small values, for lookups that
// a convert run makes once per sign. A slot holds the text's TextKey and the
// value, so a text of up to 16 bytes is found without touching the text
// itself; a longer text is confirmed through `textOf(value)`, which gives the
// whole text that a stored value stands for (the table keeps no texts).
// Slots are a power of two in number and at most half full; growing rehashes
// from the keys alone. Nothing is ever removed: a caller that drops a text
// keeps its value and marks it empty in its own storage.
#include <bit>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "common/text_key.h"

template <class Value>
class TextTable {
 public:
  struct Slot {
    TextKey key{0, 0, kFree};
    Value value{};
  };

  // The slot holding `text`; nullptr when none does.
  template <class TextOf>
  const Slot* Find(std::string_view text, const TextOf& textOf) const {
    if (slots_.empty()) return nullptr;
    const TextKey key = TextKey::Of(text);
    for (size_t s = Bucket(key);; s = Next(s)) {
      const Slot& slot = slots_[s];
      if (slot.key.length == kFree) return nullptr;
      if (slot.key.SameAs(key) && (key.Whole() || textOf(slot.value) == text)) return &slot;
    }
  }
  template <class TextOf>
  Slot* Find(std::string_view text, const TextOf& textOf) {
    return const_cast<Slot*>(static_cast<const TextTable&>(*this).Find(text, textOf));
  }

  // The slot holding `text`; a new one holding `value` when none did, which
  // `added` tells. A slot pointer lasts until the next Add.
  template <class TextOf>
  Slot& Add(std::string_view text, const Value& value, const TextOf& textOf, bool& added) {
    if ((used_ + 1) * 2 > slots_.size()) Rehash(std::bit_ceil((used_ + 1) * 4));
    const TextKey key = TextKey::Of(text);
    size_t s = Bucket(key);
    for (; slots_[s].key.length != kFree; s = Next(s)) {
      if (slots_[s].key.SameAs(key) && (key.Whole() || textOf(slots_[s].value) == text)) {
        added = false;
        return slots_[s];
      }
    }
    ++used_;
    added = true;
    slots_[s] = {key, value};
    return slots_[s];
  }

  // Room for `count` texts without growing.
  void Reserve(size_t count) {
    if (slots_.size() < count * 2 + 2) Rehash(std::bit_ceil(count * 2 + 2));
  }
  size_t Size() const { return used_; }

 private:
  // No text is this long, so the length marks a free slot.
  static constexpr std::uint32_t kFree = std::numeric_limits<std::uint32_t>::max();

  size_t Bucket(const TextKey& key) const { return size_t(key.Mix() >> 32) & (slots_.size() - 1); }
  size_t Next(size_t s) const { return (s + 1) & (slots_.size() - 1); }
  void Rehash(size_t slotCount) {
    std::vector<Slot> old(slotCount);
    old.swap(slots_);
    for (const Slot& slot : old) {
      if (slot.key.length == kFree) continue;
      size_t s = Bucket(slot.key);
      while (slots_[s].key.length != kFree) s = Next(s);
      slots_[s] = slot;
    }
  }

  std::vector<Slot> slots_;
  size_t used_ = 0;
};
