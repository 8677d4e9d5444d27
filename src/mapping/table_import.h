#pragma once
// The one reader of table files (as ExportItems writes them), for the
// window and lorvanta-convert alike. Lines go to an ItemsWriter: every sign
// the table lacks becomes a row with the file's rendering, title, notes,
// file path and subject key (empty or \N: NULL). With `replace` a line for
// a sign the table holds gives the file's rendering to the row the line was
// exported from: the sign's rows in the export's order, counted by the
// line's occurrence of the sign in the file (later ones the last row), so a
// file exported and imported again changes nothing.
//
// A byte-order mark at the start is dropped, and the header line after it
// and empty lines are passed over. Problem lines go to the writer in the
// line's place: "line N: REASON (skipped)" for a malformed line, which is
// not imported, and "line N: REASON (kept)" for a sign that no text makes
// as the engine cuts signs, or a NULL rendering, which are imported as they
// stand so that the round trip stays exact.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "mapping/items_writer.h"

namespace mapping {

// Why the engine never cuts `sign` (not empty) from a text, or nullopt when
// it may: the rule every sign put into the table by hand or by file meets.
std::optional<std::string> WhyNoTextMakes(std::string_view sign);

class ItemsImport {
 public:
  ItemsImport(ItemsWriter& writer, bool replace);

  // The file's text in pieces cut anywhere; Finish after the last.
  void Feed(std::string_view piece);
  void Finish();

  std::uint64_t Lines() const { return lineNumber_; }
  std::uint64_t Skipped() const { return skipped_; }

 private:
  void Line(std::string_view line);
  void Problem(const std::string& reason, const std::string& what);
  void Store(ItemValues values);

  ItemsWriter& writer_;
  bool replace_;
  std::string partial_;
  std::uint64_t lineNumber_ = 0;
  std::uint64_t skipped_ = 0;
  std::unordered_map<std::string, std::uint32_t> occurrences_;  // with `replace`
};

}  // namespace mapping
