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
// map row's place in the query.
struct QuerySigns {
  mapping::SignMap map;
  std::vector<int> recNos;
};

QuerySigns SignsOfQuery(TDatModMain& module) {
  dataset::Query& items = module.SQLQryItems;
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
    if (!dataset::IsNull(value)) shown = dataset::ValueText(value);
    rows.push_back({*text, std::move(shown)});
    recNos.push_back(recNo);
  }
  return {mapping::SignMap(std::move(rows)), std::move(recNos)};
}

}  // namespace

// The map of the query's rows, dropped when the query tells of a change to
// its rows: only another current row, or the start of an edit, keeps it.
struct mapping::ItemsConvert::Cache : dataset::DataLink {
  explicit Cache(dataset::Query& items) {
    source.SetDataSet(&items);
    source.AddLink(this);
  }
  ~Cache() override { source.RemoveLink(this); }
  Cache(const Cache&) = delete;
  Cache& operator=(const Cache&) = delete;
  void OnDataEvent(dataset::DataEvent event, dataset::Field*, int) override {
    if (event != dataset::DataEvent::Scrolled && event != dataset::DataEvent::StateChanged)
      signs.reset();
  }
  void OnSourceDestroyed() override { signs.reset(); }

  // The map, made anew when a change dropped it; as a search of the query
  // does, it raises for a query that is not open and finishes an edit in
  // progress first (whose post drops the map made before).
  const QuerySigns& Signs(TDatModMain& module) {
    module.SQLQryItems.MoveTo(module.SQLQryItems.RecNo());  // moves nowhere
    if (!signs) signs.emplace(SignsOfQuery(module));
    return *signs;
  }

  std::optional<QuerySigns> signs;
  dataset::DataSource source{"ItemsConvert"};
};

namespace {

// Renders each sign from the map, on the text's UTF-8 bytes as the query
// holds its signs. A rendering joins the text before it as the converter's
// does. The map is asked for when the first sign comes. Through rules, every
// sign is still looked up as it comes, so that the row of the last sign found
// is current at the end; the rule layer asks the map for the renderings of
// the words it rules.
class ItemsSearch {
 public:
  static constexpr bool kKeepsSkips = true;

  ItemsSearch(TDatModMain& module, mapping::ItemsConvert::Cache& cache, engine::ContextRules* rules)
      : module_(module), cache_(cache) {
    if (rules) ruled_.emplace(*rules, [this](std::string_view sign) { return RenderingOf(sign); });
  }
  ItemsSearch(const ItemsSearch&) = delete;
  ItemsSearch& operator=(const ItemsSearch&) = delete;

  void Sign(std::string_view sign) {
    if (!signs_) signs_ = &cache_.Signs(module_);
    const mapping::SignMap& map = signs_->map;
    const int row = map.Find(sign);
    if (row != mapping::SignMap::kNone) lastFound_ = row;
    if (ruled_) return ruled_->Sign(sign, result_);
    map.PutRendering(result_, row, joined_);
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
  // Asked only for signs handed in, so the map is there.
  std::string_view RenderingOf(std::string_view sign) const {
    return signs_->map.RenderingOf(sign);
  }

  TDatModMain& module_;
  mapping::ItemsConvert::Cache& cache_;
  std::optional<engine::RuledWords> ruled_;
  const QuerySigns* signs_ = nullptr;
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

namespace mapping {

ItemsConvert::ItemsConvert(TDatModMain& module)
    : module_(module), cache_(std::make_unique<Cache>(module.SQLQryItems)) {}

ItemsConvert::~ItemsConvert() = default;

std::string ItemsConvert::Run(std::string_view text) {
  std::optional<engine::ContextRules> rules = TableRules(module_);
  ItemsSearch search(module_, *cache_, rules ? &*rules : nullptr);
  engine::SignWalk<engine::Utf8Units, ItemsSearch> walk(search);
  walk.Feed(text);
  walk.Finish();
  search.EndWord();
  // Bound controls and the link query follow the current row once, at the end.
  if (const int recNo = search.LastFoundRecNo(); recNo >= 0) module_.SQLQryItems.MoveTo(recNo);
  return std::string(search.Result());
}

}  // namespace mapping

std::string SearchSigns(TDatModMain& module, std::string_view text) {
  return mapping::ItemsConvert(module).Run(text);
}
