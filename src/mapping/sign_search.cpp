#include "mapping/sign_search.h"

#include <optional>
#include <vector>

#include "common/output_buffer.h"
#include "data/datamodule.h"
#include "engine/ruled_words.h"
#include "engine/sign_walk.h"
#include "mapping/rules_file.h"
#include "mapping/sign_map.h"

namespace {

// The rows of the Items query as a sign map, in the query's order, with each
// map row's place in the query. As a search of the query, it raises for a
// query that is not open, and finishes a row being edited first.
struct QuerySigns {
  mapping::SignMap map;
  std::vector<int> recNos;
};

QuerySigns SignsOfQuery(TDatModMain& module) {
  dataset::Query& items = module.SQLQryItems;
  items.MoveTo(items.RecNo());  // moves nowhere
  const int sign = module.SQLQryItemsitm_HebrSign.Index();
  const int rendering = module.SQLQryItemsitm_PhoneticSign.Index();
  const int count = items.RecordCount();
  std::vector<mapping::ItemRow> rows;
  std::vector<int> recNos;
  rows.reserve(size_t(count));
  recNos.reserve(size_t(count));
  for (int recNo = 0; recNo < count; ++recNo) {
    const auto* text = std::get_if<std::string>(&items.RowValue(recNo, sign));
    if (!text) continue;  // a NULL sign matches no sign of a text
    const dataset::Value& value = items.RowValue(recNo, rendering);
    std::optional<std::string> shown;
    if (const auto* renderingText = std::get_if<std::string>(&value))
      shown = *renderingText;
    else if (!dataset::IsNull(value))
      shown = dataset::ValueText(value);
    rows.push_back({*text, std::move(shown)});
    recNos.push_back(recNo);
  }
  return {mapping::SignMap(std::move(rows)), std::move(recNos)};
}

// Renders each sign from the map, on the text's UTF-8 bytes as the query
// holds its signs. A rendering joins the text before it as the converter's
// does. The map is made when the first sign comes.
class ItemsSearch {
 public:
  static constexpr bool kKeepsSkips = true;

  ItemsSearch(TDatModMain& module, engine::RuledWords* ruled) : module_(module), ruled_(ruled) {}

  void Sign(std::string_view sign) {
    if (!signs_) signs_.emplace(SignsOfQuery(module_));
    const mapping::SignMap& map = signs_->map;
    const int row = map.Find(sign);
    if (row != mapping::SignMap::kNone) lastFound_ = row;
    if (!ruled_) return map.PutRendering(result_, row, joined_);
    ruled_->Sign(sign, row == mapping::SignMap::kNone ? "#" : map.Output(row), result_);
  }
  void Skip(std::string_view skips) {
    EndWord();
    result_.Put(skips);
  }
  void EndWord() {
    if (ruled_) ruled_->EndWord(result_);
  }
  std::string_view Result() const { return result_.Text(); }
  // The query's place of the last sign found; -1 when none was.
  int LastFoundRecNo() const { return lastFound_ < 0 ? -1 : signs_->recNos[size_t(lastFound_)]; }

 private:
  TDatModMain& module_;
  engine::RuledWords* ruled_;
  std::optional<QuerySigns> signs_;
  engine::JoinedRenderings joined_;
  int lastFound_ = -1;
  OutputBuffer result_;
};

// The table's context rules, read from the file the module has open.
std::optional<engine::ContextRules> TableRules(TDatModMain& module) {
  std::optional<mapping::RulesText> rules = mapping::ReadTableRules(module);
  if (!rules) return std::nullopt;
  return engine::ContextRules(rules->EngineRules());
}

}  // namespace

std::string SearchSigns(TDatModMain& module, std::string_view text) {
  std::optional<engine::ContextRules> rules = TableRules(module);
  std::optional<engine::RuledWords> ruled;
  if (rules) ruled.emplace(*rules);
  ItemsSearch search(module, ruled ? &*ruled : nullptr);
  engine::SignWalk<engine::Utf8Units, ItemsSearch> walk(search);
  walk.Feed(text);
  walk.Finish();
  search.EndWord();
  // Bound controls and the link query follow the current row once, at the end.
  if (const int recNo = search.LastFoundRecNo(); recNo >= 0) module.SQLQryItems.MoveTo(recNo);
  return std::string(search.Result());
}
