#pragma once
// The mapping table as a convert run needs it: every Items row's sign and
// rendering, in the Items query's order (sign, then title), and a lookup of
// the row that renders a sign. Where rows share a sign, the first in that
// order wins, as the data module's search does. Loaded once; a convert run
// does not change the table.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_table.h"
#include "engine/mark_order.h"
#include "engine/rendering_join.h"

class ItemsStore;
namespace sqlite {
class Database;
}

namespace mapping {

struct ItemRow {
  std::string sign;
  std::optional<std::string> rendering;  // nullopt for NULL
};

class SignMap {
 public:
  static constexpr int kNone = -1;
  // What a convert writes for a sign the table lacks.
  static constexpr std::string_view kMissing = "#";

  explicit SignMap(std::vector<ItemRow> rows);

  const std::vector<ItemRow>& Rows() const { return rows_; }
  // The row that renders `sign` exactly, or kNone. Inline: once per sign.
  int Find(std::string_view sign) const {
    const auto* slot = signs_.Find(sign, SignOfRow{this});
    return slot ? slot->value : kNone;
  }
  // With `equivalent`: else the first row canonically equivalent to it.
  int Find(std::string_view sign, bool equivalent) const {
    const int exact = Find(sign);
    return exact != kNone || !equivalent ? exact : FindEquivalent(sign);
  }
  // How long, in bytes, a sign that Find(sign, equivalent) finds can be.
  size_t LongestMatch(bool equivalent) const {
    // A canonical decomposition holds at most four code points for each it
    // replaces, and a code point takes one to four bytes.
    return equivalent ? 16 * longestSign_ : longestSign_;
  }
  // The rendering as convert writes it: NULL as nothing, text as the
  // program's UTF-16 round trip leaves it.
  std::string_view Output(int row) const { return outputs_[size_t(row)].text; }
  // What the table renders `sign` as (Find(sign, equivalent)); "#" for a sign it lacks.
  std::string_view RenderingOf(std::string_view sign, bool equivalent = false) const {
    const int row = Find(sign, equivalent);
    return row == kNone ? kMissing : Output(row);
  }
  // What the table renders a found row's sign as (or "#" for kNone), put
  // after the text `out` holds as PutRendering puts it. Whether a row's
  // rendering joins the text before is known from the load on, so a sign
  // whose rendering does not is one copy.
  template <class Out>
  void PutRendering(Out& out, int row, engine::JoinedRenderings& joined) const {
    if (row == kNone) return out.Put(kMissing);
    const Rendering& rendering = outputs_[size_t(row)];
    if (rendering.joins) return joined.PutJoined(out, rendering.text);
    out.Put(rendering.text);
  }

 private:
  struct SignOfRow {
    const SignMap* map;
    std::string_view operator()(std::int32_t row) const { return map->rows_[size_t(row)].sign; }
  };
  int FindEquivalent(std::string_view sign) const;
  std::vector<ItemRow> rows_;
  struct Rendering {
    std::string text;
    bool joins;  // it starts with a combining mark
  };
  std::vector<Rendering> outputs_;
  TextTable<std::int32_t> signs_;  // sign to the first row holding it
  size_t longestSign_ = 0;
  mutable std::optional<engine::EquivalentSigns> equivalents_;  // built on first use
};

// The Items rows of `db`: one two-column query, nothing else opened.
// Raises the database's error when the table cannot be read.
SignMap LoadSignMap(sqlite::Database& db);
// The same through the store's connection, letting go of the read lock
// after, so that other programs can write the database meanwhile.
SignMap LoadSignMap(ItemsStore& store);

}  // namespace mapping
