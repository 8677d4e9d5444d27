#pragma once
// Which rows of the mapping table a user looking for something wants to see:
// rows whose sign or rendering contains a typed text, narrowed to the rows
// still to do (rendering "%", empty or NULL) or the rows done. A typed sign
// also finds its canonically equivalent spellings (marks in another order),
// as the collect run treats them as one sign. Raises AppError when the
// normaliser fails.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace dataset {
class Field;
class Query;
}  // namespace dataset

namespace mapping {

enum class RowsShown { All = 0, ToDo = 1, Done = 2 };

class RowFilter {
 public:
  void Set(std::string_view typed, RowsShown rows);
  bool Accepts(std::string_view sign, const std::optional<std::string>& rendering) const;
  // Whether every row passes.
  bool Open() const { return typed_.empty() && rows_ == RowsShown::All; }

 private:
  bool SignMatches(std::string_view sign) const;

  std::string typed_;
  std::string typedLowered_;
  std::string typedKey_;  // the canonical key of what was typed
  RowsShown rows_ = RowsShown::All;
  // Canonical keys by sign; a table's signs change little between keystrokes.
  mutable std::unordered_map<std::string, std::string> keys_;
};

// A row's rendering as the filter reads it: NULL as nullopt.
std::optional<std::string> RenderingAt(dataset::Query& query, int row, const dataset::Field& field);

struct RenderedCount {
  int rendered = 0;
  int total = 0;
};
// The rows of `query` whose `rendering` field holds a rendering the user typed.
RenderedCount CountRendered(dataset::Query& query, const dataset::Field& rendering);

}  // namespace mapping
