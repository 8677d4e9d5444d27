#pragma once
// An index over one field of a query's rows, for exact searches: rows by
// text, by integer and the rows holding NULL. Texts are looked up without
// copying the text searched for.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dataset/value.h"

namespace dataset {

struct Row {
  std::uint64_t id;
  std::vector<Value> values;
  int pos;
};

class LocateIndex {
 public:
  // The rows holding `value`, in no particular order; nullptr when none.
  const std::vector<Row*>* Find(const Value& value) const;
  void Add(const Value& value, Row* row);
  void Remove(const Value& value, Row* row);
  void Reserve(size_t rows) { texts_.reserve(rows); }

 private:
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, std::vector<Row*>, TextHash, std::equal_to<>> texts_;
  std::unordered_map<std::int64_t, std::vector<Row*>> numbers_;
  std::vector<Row*> nulls_;
};

}  // namespace dataset
