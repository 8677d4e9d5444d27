#include "dataset/locate_index.h"

#include <algorithm>

namespace dataset {

const std::vector<Row*>* LocateIndex::Find(const Value& value) const {
  if (const auto* text = std::get_if<std::string>(&value)) {
    auto it = texts_.find(std::string_view(*text));
    return it == texts_.end() ? nullptr : &it->second;
  }
  if (const auto* number = std::get_if<std::int64_t>(&value)) {
    auto it = numbers_.find(*number);
    return it == numbers_.end() ? nullptr : &it->second;
  }
  return nulls_.empty() ? nullptr : &nulls_;
}

void LocateIndex::Add(const Value& value, Row* row) {
  if (const auto* text = std::get_if<std::string>(&value)) texts_[*text].push_back(row);
  else if (const auto* number = std::get_if<std::int64_t>(&value)) numbers_[*number].push_back(row);
  else nulls_.push_back(row);
}

void LocateIndex::Remove(const Value& value, Row* row) {
  if (const auto* text = std::get_if<std::string>(&value)) {
    if (auto it = texts_.find(std::string_view(*text)); it != texts_.end()) std::erase(it->second, row);
  } else if (const auto* number = std::get_if<std::int64_t>(&value)) {
    if (auto it = numbers_.find(*number); it != numbers_.end()) std::erase(it->second, row);
  } else {
    std::erase(nulls_, row);
  }
}

}  // namespace dataset
