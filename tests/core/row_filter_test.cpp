/*
 * Checks RowFilter, which is Set with typed text and a choice of rows shown and is then asked row
 * by row whether a row's sign and rendering pass. A table of cases expects the text to match the
 * rendering regardless of case, and to match the sign whatever the order of its marks or whether a
 * letter comes as a presentation form. It also covers a NULL rendering, and the To do and Done
 * choices with placeholder, empty, NULL and real renderings. A second test feeds dataset values
 * and checks when the filter counts as Open.
 */
#include "mapping/row_filter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace {

using mapping::RowFilter;
using mapping::RowsShown;

// The cases build signs from these pieces, so marks can be put in either order and betWithDagesh
// can stand against its separate parts.
const std::string bet = "\xD7\x91", dagesh = "\xD6\xBC", qamats = "\xD6\xB8";
const std::string betWithDagesh = "\xEF\xAC\xB1";  // U+FB31, one character

// The rendering is optional so that an absent value can stand for a NULL column; shown is the
// answer Accepts is expected to give.
struct Case {
  const char* what;
  std::string typed;
  RowsShown rows;
  std::string sign;
  std::optional<std::string> rendering;
  bool shown;
};

TEST(RowFilter, KeepsTheRowsWhoseSignOrRenderingHoldsTheTypedText) {
  const Case cases[] = {
      {"nothing typed", "", RowsShown::All, bet, "b", true},
      {"rendering, other case", "SH", RowsShown::All, bet, "ash", true},
      {"rendering without it", "x", RowsShown::All, bet, "ash", false},
      {"NULL rendering", "x", RowsShown::All, bet, std::nullopt, false},
      {"sign as stored", bet + dagesh, RowsShown::All, bet + dagesh + qamats, "%", true},
      {"marks in the other order", bet + qamats + dagesh, RowsShown::All, bet + dagesh + qamats,
       "%", true},
      {"presentation form of the typed sign", bet + dagesh, RowsShown::All, betWithDagesh + qamats,
       "%", true},
      {"typed presentation form", betWithDagesh, RowsShown::All, bet + qamats + dagesh, "%", true},
      {"another letter", bet, RowsShown::All, "\xD7\x92" + dagesh, "%", false},
      {"a letter with one of its marks", bet + dagesh, RowsShown::All, bet + qamats + dagesh, "%",
       true},
      {"a mark alone", dagesh, RowsShown::All, "\xD7\x92" + qamats + dagesh, "%", true},
      {"a mark the sign lacks", bet + dagesh, RowsShown::All, bet + qamats, "%", false},
      {"two signs, one canonical key", bet + qamats + dagesh + bet, RowsShown::All,
       bet + dagesh + qamats + bet + qamats, "%", true},
      {"to do: placeholder", "", RowsShown::ToDo, bet, "%", true},
      {"to do: empty", "", RowsShown::ToDo, bet, "", true},
      {"to do: NULL", "", RowsShown::ToDo, bet, std::nullopt, true},
      {"to do: rendered", "", RowsShown::ToDo, bet, "b", false},
      {"done: rendered", "", RowsShown::Done, bet, "b", true},
      {"done: placeholder", "", RowsShown::Done, bet, "%", false},
      {"done, and the text", "b", RowsShown::Done, bet, "%", false},
  };
  for (const Case& c : cases) {
    // A fresh filter for each case, so no earlier Set carries over.
    RowFilter filter;
    filter.Set(c.typed, c.rows);
    // A present rendering is passed by address and an absent one as nullptr, which is how Accepts
    // learns of a NULL rendering.
    EXPECT_EQ(filter.Accepts(c.sign, c.rendering ? &*c.rendering : nullptr), c.shown) << c.what;
  }
}

TEST(RowFilter, ReadsIntegerAndNullValuesAsText) {
  RowFilter filter;
  filter.Set("12", RowsShown::Done);
  // "12" is found inside 812, so an integer is matched through its decimal text; NULL has no text
  // to hold it.
  EXPECT_TRUE(filter.Accepts(dataset::Value(bet), dataset::Value(std::int64_t{812})));
  EXPECT_FALSE(filter.Accepts(dataset::Value(bet), dataset::kNull));
  // A filter never Set is open, and Set with empty text and All makes it open again.
  EXPECT_TRUE(RowFilter().Open());
  filter.Set("", RowsShown::All);
  EXPECT_TRUE(filter.Open());
}

}  // namespace
