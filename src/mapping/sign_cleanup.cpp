/*
 * Both clean-ups take a snapshot of the rows through RowsAsShown and walk it with Walk, which
 * commits the writer once at the end. For each row they build the wanted row and hand it to
 * ItemsWriter::Rewrite only when it differs. PurifySigns first gathers the signs that already hold
 * none of the stripped characters, so that each cleaned sign can be checked against them and
 * against the signs cleaned earlier in the same walk. FillUnicodeCodes rewrites the two code-list
 * columns from the sign's UTF-16 units.
 */
#include "mapping/sign_cleanup.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "common/text_codec.h"
#include "common/unicode_codes.h"
#include "data/datamodule.h"
#include "data/items_row.h"
#include "mapping/items_writer.h"

namespace mapping {

namespace {

// Every Items row as the database holds it, in the order the Items query shows them.
std::vector<ItemsRow> RowsAsShown(TDatModMain& module) {
  dataset::Query& items = module.SQLQryItems;
  // Each shown row's _id is used to read the row afresh from the database, so its values are as
  // stored now; a row whose id is not an integer, or whose read yields nothing, is skipped.
  const int id = items.FieldByName("_id").Index();
  std::vector<ItemsRow> rows;
  rows.reserve(size_t(items.RecordCount()));
  for (int row = 0, count = items.RecordCount(); row < count; ++row)
    if (const auto* number = std::get_if<std::int64_t>(&items.RowValue(row, id)))
      if (std::optional<ItemsRow> read = ReadItemsRow(module.SQLite3Con, *number))
        rows.push_back(std::move(*read));
  module.SQLTransact.ReleaseReadLock();  // another program may write while the rows are cleaned
  return rows;
}

// Hands each row to `visit`, telling progress, then commits.
template <class Visit>
void Walk(TDatModMain& module, ItemsWriter& writer, const WalkProgress& progress, Visit visit) {
  // All rows are read before the first visit, so total is fixed and writes made during the walk do
  // not change what is visited.
  const std::vector<ItemsRow> rows = RowsAsShown(module);
  const int total = int(rows.size());
  int done = 0;
  for (const ItemsRow& row : rows) {
    visit(row);
    if (progress) progress(++done, total);
  }
  writer.Commit();
}

std::string SignOf(const ItemsRow& row) {
  const auto* text = std::get_if<std::string>(&row.values[ItemsRow::Sign]);
  // A NULL or non-text sign reads as empty text.
  return text ? *text : std::string();
}

// The signs that hold none of `stripped`, each with the _id of its first row.
std::unordered_map<std::string, std::int64_t> CleanSigns(TDatModMain& module,
                                                         std::string_view stripped) {
  std::unordered_map<std::string, std::int64_t> signs;
  for (const ItemsRow& row : RowsAsShown(module)) {
    const auto* text = std::get_if<std::string>(&row.values[ItemsRow::Sign]);
    if (text && text->find_first_of(stripped) == std::string::npos)
      signs.emplace(*text, row.IdValue());
  }
  return signs;
}

}  // namespace

PurifyCounts PurifySigns(TDatModMain& module, ItemsWriter& writer, const WalkProgress& progress) {
  constexpr std::string_view kStripped = "\r\n ";
  PurifyCounts counts;
  // Indexed like kStripped: carriage return, line feed, space.
  int* const rowsWith[] = {&counts.carriageReturns, &counts.lineFeeds, &counts.spaces};
  // Only clean signs can be what a cleaned sign collides with.
  std::unordered_map<std::string, std::int64_t> cleanSigns = CleanSigns(module, kStripped);
  Walk(module, writer, progress, [&](const ItemsRow& row) {
    const std::string sign = SignOf(row);
    if (sign.find_first_of(kStripped) == std::string::npos) return;
    std::string cleaned = sign;
    for (char character : kStripped) std::erase(cleaned, character);
    const auto taken = cleanSigns.find(cleaned);
    // Signs cleaned earlier in the walk are in cleanSigns too, so of two rows that clean to the
    // same text only the first is rewritten.
    if (cleaned.empty() || taken != cleanSigns.end()) {
      const auto takenBy = cleaned.empty() ? std::nullopt : std::optional(taken->second);
      counts.leftAlone.push_back({row.IdValue(), sign, std::move(cleaned), takenBy});
      return;
    }
    // Each character counts once per row: "a  b" adds one to spaces.
    for (size_t i = 0; i < kStripped.size(); ++i)
      if (sign.find(kStripped[i]) != std::string::npos) ++*rowsWith[i];
    cleanSigns.emplace(cleaned, row.IdValue());
    ItemsRow wanted = row;
    wanted.values[ItemsRow::Sign] = std::move(cleaned);
    writer.Rewrite(row, std::move(wanted));
  });
  return counts;
}

int FillUnicodeCodes(TDatModMain& module, ItemsWriter& writer, const WalkProgress& progress) {
  constexpr size_t kDecimal = 5, kHex = 7;  // itm_Nm, itm_KeyWords in kItemsColumns
  static_assert(kItemsColumns[kDecimal] == "itm_Nm" && kItemsColumns[kHex] == "itm_KeyWords");
  int rows = 0;
  Walk(module, writer, progress, [&](const ItemsRow& row) {
    ++rows;
    const std::u16string sign = Utf8ToUtf16(SignOf(row));
    ItemsRow wanted = row;
    wanted.values[kDecimal] = DecimalCodeUnits(sign);
    wanted.values[kHex] = HexCodeUnits(sign);
    // Only rows whose code columns differ are rewritten, yet every walked row is counted.
    if (wanted != row) writer.Rewrite(row, std::move(wanted));
  });
  return rows;
}

}  // namespace mapping
