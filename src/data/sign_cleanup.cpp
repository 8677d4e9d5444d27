#include "data/sign_cleanup.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>

#include "common/unicode_codes.h"
#include "data/datamodule.h"

namespace {

// Runs `visit` on every row of the Items query, first to last, telling
// progress. Bound controls and the link query follow once, at the end: a
// grid that repaints and scrolls along with every row costs more than the
// walk itself.
template <class Visit>
void WalkItems(TDatModMain& module, const WalkProgress& progress, Visit visit) {
  dataset::Query& items = module.SQLQryItems;
  const dataset::ControlsDisabled quiet(items);
  const int total = items.RecordCount();
  int done = 0;
  for (items.First(); !items.Eof(); items.Next()) {
    visit(items);
    if (progress) progress(++done, total);
  }
}

std::int64_t RowId(const dataset::Value& id) {
  const auto* number = std::get_if<std::int64_t>(&id);
  return number ? *number : 0;
}

// The signs that hold none of `stripped`, each with the _id of its first row.
std::unordered_map<std::string, std::int64_t> CleanSigns(TDatModMain& module,
                                                         std::string_view stripped) {
  dataset::Query& items = module.SQLQryItems;
  const int sign = module.SQLQryItemsitm_HebrSign.Index();
  const int id = items.FieldByName("_id").Index();
  std::unordered_map<std::string, std::int64_t> signs;
  for (int row = 0, rows = items.RecordCount(); row < rows; ++row) {
    const auto* text = std::get_if<std::string>(&items.RowValue(row, sign));
    if (text && text->find_first_of(stripped) == std::string::npos)
      signs.emplace(*text, RowId(items.RowValue(row, id)));
  }
  return signs;
}

}  // namespace

PurifyCounts PurifySigns(TDatModMain& module, const WalkProgress& progress) {
  constexpr std::string_view kStripped = "\r\n ";
  PurifyCounts counts;
  int* const rowsWith[] = {&counts.carriageReturns, &counts.lineFeeds, &counts.spaces};
  dataset::Field& id = module.SQLQryItems.FieldByName("_id");
  // Only clean signs can be what a cleaned sign collides with.
  std::unordered_map<std::string, std::int64_t> cleanSigns = CleanSigns(module, kStripped);
  WalkItems(module, progress, [&](dataset::Query& items) {
    const std::string sign = module.SQLQryItemsitm_HebrSign.AsString();
    if (sign.find_first_of(kStripped) == std::string::npos) return;
    std::string cleaned = sign;
    for (char character : kStripped) std::erase(cleaned, character);
    const auto taken = cleanSigns.find(cleaned);
    if (cleaned.empty() || taken != cleanSigns.end()) {
      const auto takenBy = cleaned.empty() ? std::nullopt : std::optional(taken->second);
      counts.leftAlone.push_back({RowId(id.GetValue()), sign, std::move(cleaned), takenBy});
      return;
    }
    for (size_t i = 0; i < kStripped.size(); ++i)
      if (sign.find(kStripped[i]) != std::string::npos) ++*rowsWith[i];
    cleanSigns.emplace(cleaned, RowId(id.GetValue()));
    items.Edit();
    module.SQLQryItemsitm_HebrSign.SetAsString(cleaned);
    items.Post();
  });
  return counts;
}

int FillUnicodeCodes(TDatModMain& module, const WalkProgress& progress) {
  dataset::Field& decimal = module.SQLQryItems.FieldByName("itm_Nm");
  dataset::Field& hex = module.SQLQryItems.FieldByName("itm_KeyWords");
  int rows = 0;
  WalkItems(module, progress, [&](dataset::Query& items) {
    ++rows;
    const std::u16string sign = module.SQLQryItemsitm_HebrSign.AsUtf16();
    items.Edit();
    decimal.SetAsString(DecimalCodeUnits(sign));
    hex.SetAsString(HexCodeUnits(sign));
    items.Post();
  });
  return rows;
}
