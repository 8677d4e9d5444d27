/*
 * Counts each distinct sign of one or more inputs together with the place it first occurs, then
 * matches the signs against the table. Each input gets a fresh walk, whose sink tracks lines and
 * sign columns and passes every finished sign to Count. Rows turns the counts into report lines,
 * marks the table rows any sign used and lists the rest as unused. WriteCoverage prints these
 * lines followed by the summary.
 */
#include "mapping/coverage_report.h"

#include <cstdio>

#include "engine/sign_walk.h"
#include "mapping/fields.h"
#include "platform/program_text.h"

namespace mapping {

namespace {

// Counts places as the walk meets them: lines by line feeds, columns by signs.
struct PlaceSink {
  // Because skips are not kept, the walk never hands this sink skips, or attached characters that
  // stand before a first letter.
  static constexpr bool kKeepsSkips = false;
  CoverageReport& report;
  std::uint64_t line = 1, column = 0;
  std::uint64_t signLine = 1, signColumn = 1;

  // The walk calls this after flushing the previous sign, so the place stored here belongs to the
  // sign now starting.
  void SignBegins() {
    signLine = line;
    signColumn = ++column;
  }
  void LineFeed() {
    ++line;
    column = 0;
  }
  // Two letters, a line feed and one more letter give the signs places 1:1, 1:2 and 2:1.
  void Sign(std::string_view sign) { report.Count(sign, signLine, signColumn); }
};

std::string Percent(std::uint64_t part, std::uint64_t whole) {
  // An empty whole gives a dash instead of a division by zero. For example, 1 of 3 gives 33.33%.
  if (whole == 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f%%", 100.0 * double(part) / double(whole));
  return text;
}

}  // namespace

struct CoverageReport::Walk {
  explicit Walk(CoverageReport& report) : sink{report} {}
  // The sink is declared before the walk, so it already exists when the walk takes a reference to
  // it.
  PlaceSink sink;
  engine::SignWalk<engine::Utf8Units, PlaceSink> walk{sink};
};

CoverageReport::CoverageReport(const SignMap& table, bool equivalentCovers)
    : table_(table), equivalentCovers_(equivalentCovers) {}

CoverageReport::~CoverageReport() = default;

void CoverageReport::BeginInput(std::string name) {
  inputs_.push_back(std::move(name));
  // A new walk for each input drops any sign still held from the input before, so signs never
  // continue across inputs.
  walk_ = std::make_unique<Walk>(*this);
}

void CoverageReport::Feed(std::string_view piece) {
  // BeginInput must come first, because walk_ is empty outside an input.
  walk_->walk.Feed(piece);
}

void CoverageReport::EndInput() {
  // Finish hands out the sign still held at the end of the input.
  walk_->walk.Finish();
  walk_.reset();
}

void CoverageReport::Count(std::string_view sign, std::uint64_t line, std::uint64_t column) {
  // The transparent lookup builds no string for a sign already seen. A new sign records the
  // current input and its place.
  const auto found = index_.find(sign);
  if (found != index_.end()) {
    ++stats_[found->second].count;
    return;
  }
  index_.emplace(std::string(sign), stats_.size());
  stats_.push_back({std::string(sign), 1, inputs_.size() - 1, line, column});
}

CoverageRow CoverageReport::SignRow(const SignStat& stat, std::vector<bool>& used,
                                    CoverageTotals& totals) const {
  const auto& rows = table_.Rows();
  // An exact row wins; an equivalent one covers the sign only when asked to.
  const int any = table_.Find(stat.sign, true);
  const bool exact = any != SignMap::kNone && rows[size_t(any)].sign == stat.sign;
  // With equivalentCovers_ off, an equivalent row still sets the status but covers nothing, so
  // that row can also be listed as unused.
  const int covering = exact || equivalentCovers_ ? any : SignMap::kNone;
  CoverageRow row;
  row.sign = stat.sign;
  row.codePoints = CodePoints(stat.sign);
  row.count = stat.count;
  row.place =
      inputs_[stat.input] + ':' + std::to_string(stat.line) + ':' + std::to_string(stat.column);
  totals.signs += stat.count;
  ++totals.distinct;
  if (covering != SignMap::kNone) {
    used[size_t(covering)] = true;
    row.covered = true;
    row.rendering = rows[size_t(covering)].rendering;
    totals.coveredSigns += stat.count;
    ++totals.coveredDistinct;
  }
  if (any == SignMap::kNone)
    row.status = Translated("mapping", "missing");
  else if (!exact)
    row.status = Formatted(Translated("mapping", "equivalent: %1"), {rows[size_t(any)].sign});
  return row;
}

CoverageRows CoverageReport::Rows() const {
  const auto& rows = table_.Rows();
  std::vector<bool> used(rows.size());
  CoverageRows report;
  report.signs.reserve(stats_.size());
  for (const SignStat& stat : stats_) report.signs.push_back(SignRow(stat, used, report.totals));
  // Unused rows keep the table's order and are marked covered, so their rendering is written.
  for (size_t r = 0; r < rows.size(); ++r) {
    if (!used[r])
      report.unused.push_back({rows[r].sign, CodePoints(rows[r].sign), 0, "", true,
                               rows[r].rendering, Translated("mapping", "unused")});
  }
  return report;
}

std::vector<std::string> CoverageSummary(const CoverageTotals& totals) {
  return {Translated("mapping", "total"),
          Translated("mapping", "%n signs", nullptr, int(totals.signs)),
          Formatted(Translated("mapping", "%1 distinct"), {std::to_string(totals.distinct)}),
          Formatted(Translated("mapping", "%1 of signs covered"),
                    {Percent(totals.coveredSigns, totals.signs)}),
          Formatted(Translated("mapping", "%1 of distinct signs covered"),
                    {Percent(totals.coveredDistinct, totals.distinct)})};
}

void WriteCoverage(std::ostream& out, const CoverageRows& rows) {
  std::string text;
  const auto writeHeader = [&](std::string_view first) {
    text += first;
    for (size_t c = 1; c < std::size(kCoverageColumns); ++c)
      (text += '\t') += Translated("mapping", kCoverageColumns[c]);
    text += '\n';
  };
  const auto writeRow = [&](const CoverageRow& row) {
    AppendEscaped(text, row.sign);
    text += '\t' + row.codePoints + '\t' + std::to_string(row.count) + '\t';
    AppendEscaped(text, row.place);
    text += '\t';
    if (row.covered) AppendEscaped(text, row.rendering);
    text += '\t';
    AppendEscaped(text, row.status);
    text += '\n';
    // Each line is written out and the buffer cleared, so text never holds more than one line.
    out << text;
    text.clear();
  };
  writeHeader(Translated("mapping", kCoverageColumns[0]));
  for (const CoverageRow& row : rows.signs) writeRow(row);
  writeHeader(Translated("mapping", "unused sign"));
  for (const CoverageRow& row : rows.unused) writeRow(row);
  // Its last field stays empty: every line has the columns of the headers.
  for (const std::string& field : CoverageSummary(rows.totals)) text += field + '\t';
  text += '\n';
  out << text;
}

}  // namespace mapping
