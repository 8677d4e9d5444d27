#include "dataset/locate_index.h"

#include <algorithm>
#include <bit>

namespace dataset {

const Row* LocateIndex::First(const Value& value) const {
  if (const auto* text = std::get_if<std::string>(&value)) return FirstWithText(*text);
  if (const auto* number = std::get_if<std::int64_t>(&value)) {
    auto it = numbers_.find(*number);
    return it == numbers_.end() ? nullptr : FirstByPosition(it->second);
  }
  return FirstByPosition(nulls_);
}

void LocateIndex::Reserve(size_t rows) {
  entries_.reserve(rows);
  if (slots_.size() < rows * 2) Rehash(std::bit_ceil(rows * 2 + 2));
}

void LocateIndex::Rehash(size_t slotCount) {
  slots_.assign(slotCount, Slot{});
  for (size_t e = 0; e < entries_.size(); ++e) {
    const TextKey key = TextKey::Of(entries_[e].text);
    size_t s = Bucket(key);
    while (slots_[s].entry >= 0) s = (s + 1) & (slots_.size() - 1);
    const std::vector<Row*>& rows = entries_[e].rows;
    slots_[s] = {key, std::int32_t(e), rows.size() == 1 ? rows.front() : nullptr};
  }
}

const Row* LocateIndex::FirstByPosition(const std::vector<Row*>& rows) const {
  if (rows.empty()) return nullptr;
  return *std::min_element(rows.begin(), rows.end(),
                           [this](const Row* a, const Row* b) { return order_.Before(*a, *b); });
}

LocateIndex::Slot& LocateIndex::SlotFor(std::string_view text) {
  if ((entries_.size() + 1) * 2 > slots_.size()) Rehash(std::bit_ceil((entries_.size() + 1) * 4));
  const TextKey key = TextKey::Of(text);
  size_t s = Bucket(key);
  for (; slots_[s].entry >= 0; s = (s + 1) & (slots_.size() - 1)) {
    const Entry& entry = entries_[size_t(slots_[s].entry)];
    if (slots_[s].key.SameAs(key) && (key.Whole() || entry.text == text)) return slots_[s];
  }
  slots_[s] = {key, std::int32_t(entries_.size())};
  entries_.push_back({std::string(text), {}});
  return slots_[s];
}

void LocateIndex::Add(const Value& value, Row* row) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    Slot& slot = SlotFor(*text);
    std::vector<Row*>& rows = entries_[size_t(slot.entry)].rows;
    rows.push_back(row);
    slot.only = rows.size() == 1 ? row : nullptr;
  } else if (const auto* number = std::get_if<std::int64_t>(&value)) {
    numbers_[*number].push_back(row);
  } else {
    nulls_.push_back(row);
  }
}

void LocateIndex::Remove(const Value& value, Row* row) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    Slot* slot = SlotOf(*text);
    if (!slot) return;
    std::vector<Row*>& rows = entries_[size_t(slot->entry)].rows;
    std::erase(rows, row);
    slot->only = rows.size() == 1 ? rows.front() : nullptr;
  } else if (const auto* number = std::get_if<std::int64_t>(&value)) {
    if (auto it = numbers_.find(*number); it != numbers_.end()) std::erase(it->second, row);
  } else {
    std::erase(nulls_, row);
  }
}

}  // namespace dataset
