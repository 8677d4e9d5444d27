#include "mapping/coverage_report.h"

#include <cstdio>

#include "engine/sign_walk.h"
#include "mapping/fields.h"

namespace mapping {

namespace {

// Counts places as the walk meets them: lines by line feeds, columns by signs.
struct PlaceSink {
  static constexpr bool kKeepsSkips = false;
  CoverageReport& report;
  std::uint64_t line = 1, column = 0;
  std::uint64_t signLine = 1, signColumn = 1;

  // A sign without a letter (attached characters before any letter) is
  // placed where it begins, but counts as a column only once it is flushed.
  void SignBegins(bool isLetter) {
    if (isLetter) ++column;
    signLine = line;
    signColumn = isLetter ? column : column + 1;
  }
  void LineFeed() {
    ++line;
    column = 0;
  }
  void Sign(std::string_view sign) { report.Count(sign, signLine, signColumn); }
};

std::string Percent(std::uint64_t part, std::uint64_t whole) {
  if (whole == 0) return "-";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f%%", 100.0 * double(part) / double(whole));
  return text;
}

}  // namespace

struct CoverageReport::Walk {
  explicit Walk(CoverageReport& report) : sink{report} {}
  PlaceSink sink;
  engine::SignWalk<engine::Utf8Units, PlaceSink> walk{sink};
};

CoverageReport::CoverageReport(const SignMap& table, bool equivalentCovers)
    : table_(table), equivalentCovers_(equivalentCovers) {}

CoverageReport::~CoverageReport() = default;

void CoverageReport::BeginInput(std::string name) {
  inputs_.push_back(std::move(name));
  walk_ = std::make_unique<Walk>(*this);
}

void CoverageReport::Feed(std::string_view piece) {
  walk_->walk.Feed(piece);
}

void CoverageReport::EndInput() {
  walk_->walk.Finish();
  walk_.reset();
}

void CoverageReport::Count(std::string_view sign, std::uint64_t line, std::uint64_t column) {
  const auto found = index_.find(sign);
  if (found != index_.end()) {
    ++stats_[found->second].count;
    return;
  }
  index_.emplace(std::string(sign), stats_.size());
  stats_.push_back({std::string(sign), 1, inputs_.size() - 1, line, column});
}

CoverageReport::Totals CoverageReport::WriteSigns(std::ostream& out,
                                                  std::vector<bool>& used) const {
  const auto& rows = table_.Rows();
  Totals totals;
  out << "sign\tcode points\tcount\tfirst\trendering\tstatus\n";  // also over no signs at all
  std::string text;
  for (const SignStat& stat : stats_) {
    // An exact row wins; an equivalent one covers the sign only when asked to.
    const int any = table_.Find(stat.sign, true);
    const bool exact = any != SignMap::kNone && rows[size_t(any)].sign == stat.sign;
    const int row = exact || equivalentCovers_ ? any : SignMap::kNone;
    AppendEscaped(text, stat.sign);
    text += '\t' + CodePoints(stat.sign) + '\t' + std::to_string(stat.count) + '\t' +
            inputs_[stat.input] + ':' + std::to_string(stat.line) + ':' +
            std::to_string(stat.column) + '\t';
    totals.signs += stat.count;
    ++totals.distinct;
    if (row != SignMap::kNone) {
      used[size_t(row)] = true;
      AppendEscaped(text, rows[size_t(row)].rendering);
      totals.coveredSigns += stat.count;
      ++totals.coveredDistinct;
    }
    text += '\t';
    if (any == SignMap::kNone) {
      text += "missing";
    } else if (!exact) {
      text += "equivalent: ";
      AppendEscaped(text, rows[size_t(any)].sign);
    }
    text += '\n';
    out << text;
    text.clear();
  }
  return totals;
}

void CoverageReport::Write(std::ostream& out) const {
  const auto& rows = table_.Rows();
  std::vector<bool> used(rows.size());
  const Totals totals = WriteSigns(out, used);
  std::string text = "unused sign\tcode points\trendering\n";
  for (size_t r = 0; r < rows.size(); ++r) {
    if (used[r]) continue;
    AppendEscaped(text, rows[r].sign);
    text += '\t' + CodePoints(rows[r].sign) + '\t';
    AppendEscaped(text, rows[r].rendering);
    text += '\n';
  }
  text += "total\t" + std::to_string(totals.signs) + " signs\t" + std::to_string(totals.distinct) +
          " distinct\t" + Percent(totals.coveredSigns, totals.signs) + " of signs covered\t" +
          Percent(totals.coveredDistinct, totals.distinct) + " of distinct signs covered\n";
  out << text;
}

}  // namespace mapping
