#include "dataset/locate_index.h"

#include <algorithm>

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
  texts_.Reserve(rows);
}

const Row* LocateIndex::FirstByPosition(const std::vector<Row*>& rows) const {
  if (rows.empty()) return nullptr;
  return *std::min_element(rows.begin(), rows.end(),
                           [this](const Row* a, const Row* b) { return order_.Before(*a, *b); });
}

void LocateIndex::Add(const Value& value, Row* row) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    bool added = false;
    auto& slot = texts_.Add(*text, Found{entries_.size()}, TextOfEntry(), added);
    if (added) entries_.push_back({*text, {}});
    std::vector<Row*>& rows = entries_[slot.value.entry].rows;
    rows.push_back(row);
    slot.value.only = rows.size() == 1 ? row : nullptr;
  } else if (const auto* number = std::get_if<std::int64_t>(&value)) {
    numbers_[*number].push_back(row);
  } else {
    nulls_.push_back(row);
  }
}

void LocateIndex::Remove(const Value& value, Row* row) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    auto* slot = texts_.Find(*text, TextOfEntry());
    if (!slot) return;
    std::vector<Row*>& rows = entries_[slot->value.entry].rows;
    std::erase(rows, row);
    slot->value.only = rows.size() == 1 ? rows.front() : nullptr;
  } else if (const auto* number = std::get_if<std::int64_t>(&value)) {
    if (auto it = numbers_.find(*number); it != numbers_.end()) std::erase(it->second, row);
  } else {
    std::erase(nulls_, row);
  }
}

}  // namespace dataset
