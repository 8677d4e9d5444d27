#include "data/sign_cleanup.h"

#include <algorithm>
#include <string>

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

}  // namespace

PurifyCounts PurifySigns(TDatModMain& module, const WalkProgress& progress) {
  PurifyCounts counts;
  const std::pair<char, int*> stripped[] = {
      {'\r', &counts.carriageReturns}, {'\n', &counts.lineFeeds}, {' ', &counts.spaces}};
  WalkItems(module, progress, [&](dataset::Query& items) {
    std::string sign = module.SQLQryItemsitm_HebrSign.AsString();
    bool changed = false;
    for (const auto& [character, rows] : stripped) {
      if (sign.find(character) == std::string::npos) continue;
      std::erase(sign, character);
      ++*rows;
      changed = true;
    }
    if (!changed) return;
    items.Edit();
    module.SQLQryItemsitm_HebrSign.SetAsString(sign);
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
