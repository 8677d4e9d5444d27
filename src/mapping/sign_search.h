#pragma once
// The main window's convert run: the engine over the UTF-8 text, each sign
// looked up in a sign map of the data module's Items query, as
// lorvanta-convert looks it up in the file's: the rows in the query's order,
// the first row holding a sign rendering it, as the query's own search finds
// it. The row of the last sign found becomes the query's current row, as the
// window shows it. The table's context rules, when it has them, work on the
// renderings as the converter's do; rules that cannot be read raise
// RulesError. A text without a sign asks the query nothing; at the first
// sign a query that is not open raises, and an edit in progress is finished,
// as a search of the query would.
#include <memory>
#include <string>
#include <string_view>

class TDatModMain;

namespace mapping {

// Runs one after the other on one module, keeping the query's sign map from
// one run to the next until the query tells of any change to its rows
// (which every change of a row, a post, a reload, another program's values
// shown, does), so that converting again after nothing changed does not
// read the rows again. The module outlives it.
class ItemsConvert {
 public:
  explicit ItemsConvert(TDatModMain& module);
  ~ItemsConvert();
  ItemsConvert(const ItemsConvert&) = delete;
  ItemsConvert& operator=(const ItemsConvert&) = delete;

  std::string Run(std::string_view text);

  struct Cache;  // the map between runs

 private:
  TDatModMain& module_;
  std::unique_ptr<Cache> cache_;
};

}  // namespace mapping

// One run with a map of its own.
std::string SearchSigns(TDatModMain& module, std::string_view text);
