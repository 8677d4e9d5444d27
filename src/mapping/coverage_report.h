#pragma once
// The coverage report: which signs of a text a mapping table covers, and
// where the others first occur. Inputs are fed in pieces; memory grows with
// the distinct signs only. Changes nothing in the table.
//
// Written as tab-separated UTF-8, six fields on every line, each escaped as
// the table export escapes it: under a header, one line per distinct sign
// in order of first occurrence (sign, code points, count, first place
// name:line:column with the column counted in signs, rendering, status
// empty, "missing" or "equivalent: " and the row's sign); under a second
// header the rows no sign used (count 0, no place, status "unused"); a
// closing summary line with its last field empty.
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "mapping/sign_map.h"
#include "platform/program_text.h"

namespace mapping {

// The report's columns, as both its headers and the window name them
// (shown through Translated("mapping", ...)).
inline constexpr std::string_view kCoverageColumns[] = {
    LV_TEXT("mapping", "sign"),  LV_TEXT("mapping", "code points"), LV_TEXT("mapping", "count"),
    LV_TEXT("mapping", "first"), LV_TEXT("mapping", "rendering"),   LV_TEXT("mapping", "status")};

// One line of the report.
struct CoverageRow {
  std::string sign, codePoints;
  std::uint64_t count = 0;
  std::string place;                     // name:line:column; empty for an unused row
  bool covered = false;                  // a row gives it `rendering`
  std::optional<std::string> rendering;  // nullopt for NULL
  std::string status;                    // "", "missing", "equivalent: " + sign, "unused"
};

struct CoverageTotals {
  std::uint64_t signs = 0, distinct = 0, coveredSigns = 0, coveredDistinct = 0;
};

struct CoverageRows {
  std::vector<CoverageRow> signs;   // by first occurrence
  std::vector<CoverageRow> unused;  // the table's rows no sign used, in its order
  CoverageTotals totals;
};

// "total", "N signs", "N distinct" and the two covered shares.
std::vector<std::string> CoverageSummary(const CoverageTotals& totals);
// The tab-separated text described above.
void WriteCoverage(std::ostream& out, const CoverageRows& rows);

class CoverageReport {
 public:
  // With `equivalentCovers`, a sign that only has a canonically equivalent
  // row counts as covered by it, as convert --equivalent renders it.
  CoverageReport(const SignMap& table, bool equivalentCovers);
  ~CoverageReport();
  CoverageReport(const CoverageReport&) = delete;
  CoverageReport& operator=(const CoverageReport&) = delete;

  // One input is one run: signs do not continue from one into the next.
  // Its pieces end on whole UTF-8 characters.
  void BeginInput(std::string name);
  void Feed(std::string_view piece);
  void EndInput();

  CoverageRows Rows() const;
  void Write(std::ostream& out) const { WriteCoverage(out, Rows()); }

  struct Walk;  // the walk over one input, in the .cpp

  // Called by the walk: one occurrence of `sign`, begun at line:column.
  void Count(std::string_view sign, std::uint64_t line, std::uint64_t column);

 private:
  struct SignStat {
    std::string sign;
    std::uint64_t count;
    size_t input;
    std::uint64_t line, column;
  };
  // The line of each sign; marks in `used` the rows that cover one.
  CoverageRow SignRow(const SignStat& stat, std::vector<bool>& used, CoverageTotals& totals) const;

  const SignMap& table_;
  bool equivalentCovers_;
  std::vector<std::string> inputs_;
  std::vector<SignStat> stats_;
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  std::unordered_map<std::string, size_t, TextHash, std::equal_to<>> index_;
  std::unique_ptr<Walk> walk_;
};

}  // namespace mapping
