#include "mapping/table_check.h"

#include <algorithm>
#include <sstream>
#include <string_view>
#include <unordered_map>

#include "common/text_codec.h"
#include "engine/mark_order.h"
#include "mapping/fields.h"
#include "platform/program_text.h"
#include "sqlite/database.h"

namespace mapping {

namespace {

bool HasPresentationForm(const std::string& sign) {
  const std::u16string units = Utf8ToUtf16(sign);
  // The sign is checked as UTF-16 units, so any unit in the presentation-form range marks it.
  return std::any_of(units.begin(), units.end(),
                     [](char16_t c) { return c >= 0xFB1D && c <= 0xFB4F; });
}

}  // namespace

std::vector<EquivalentRows> FindEquivalentRows(const SignMap& table) {
  std::vector<EquivalentRows> groups;
  std::unordered_map<std::string, size_t> groupOfKey;
  for (const ItemRow& row : table.Rows()) {
    // The first row with a canonical key opens a group at the current end; later rows with that
    // key join it.
    const auto [it, isNew] = groupOfKey.try_emplace(engine::CanonicalKey(row.sign), groups.size());
    if (isNew) groups.push_back({false, {}});
    std::vector<std::string>& signs = groups[it->second].signs;
    // A sign repeated in several rows is listed once, so repeats alone never make a group.
    if (std::find(signs.begin(), signs.end(), row.sign) == signs.end()) signs.push_back(row.sign);
  }
  // Groups keep their order: rows with signs X, X, Y under one key give a group of X and Y, while
  // a key whose rows all hold X is dropped.
  std::erase_if(groups, [](const EquivalentRows& group) { return group.signs.size() < 2; });
  for (EquivalentRows& group : groups)
    group.presentationForm =
        std::any_of(group.signs.begin(), group.signs.end(), HasPresentationForm);
  return groups;
}

void WriteEquivalentRows(const std::vector<EquivalentRows>& groups, std::ostream& out) {
  for (const EquivalentRows& group : groups) {
    std::string line = group.presentationForm ? Translated("mapping", "presentation form:")
                                              : Translated("mapping", "equivalent:");
    for (const std::string& sign : group.signs) {
      line += '\t';
      AppendEscaped(line, sign);
      line += '\t' + CodePoints(sign);
    }
    out << line << '\n';
  }
}

std::vector<DuplicateSign> FindDuplicateSigns(const SignMap& table) {
  std::vector<DuplicateSign> duplicates;
  // The keys view the table's own sign strings, which outlive this function's use of them.
  std::unordered_map<std::string_view, size_t> indexOfSign;
  for (const ItemRow& row : table.Rows()) {
    const auto [it, isNew] = indexOfSign.try_emplace(row.sign, duplicates.size());
    if (isNew) duplicates.push_back({row.sign, 0});
    // Every row, the first included, adds one, so a sign held by three rows reports 3.
    ++duplicates[it->second].rows;
  }
  std::erase_if(duplicates, [](const DuplicateSign& sign) { return sign.rows < 2; });
  return duplicates;
}

void WriteDuplicateSigns(const std::vector<DuplicateSign>& duplicates, std::ostream& out) {
  for (const DuplicateSign& duplicate : duplicates) {
    std::string line = Translated("mapping", "duplicate:") + '\t';
    AppendEscaped(line, duplicate.sign);
    line += '\t' + CodePoints(duplicate.sign) + '\t' +
            Formatted(Translated("mapping", "%1 rows"), {std::to_string(duplicate.rows)});
    out << line << '\n';
  }
}

namespace {

// Lines of `write`'s text, without their line ends.
template <class Write>
void AppendLines(std::vector<std::string>& lines, Write write) {
  std::ostringstream text;
  write(text);
  // The written text is split at each newline, so each written line becomes one entry without its
  // line end.
  std::istringstream read(text.str());
  for (std::string line; std::getline(read, line);) lines.push_back(line);
}

}  // namespace

std::vector<std::string> CheckDatabase(sqlite::Database& db) {
  std::vector<std::string> lines;
  sqlite::Statement integrity = db.Prepare("pragma integrity_check");
  std::vector<std::string> problems;
  while (integrity.Step()) problems.push_back(integrity.ColumnText(0));
  if (problems == std::vector<std::string>{"ok"}) {
    lines.push_back(Translated("mapping", "SQLite integrity check: ok"));
  } else {
    lines.push_back(Translated("mapping", "SQLite integrity check: %n problems", nullptr,
                               int(problems.size())));
    lines.insert(lines.end(), problems.begin(), problems.end());
  }
  const SignMap table = LoadSignMap(db);
  const std::vector<DuplicateSign> duplicates = FindDuplicateSigns(table);
  const std::vector<EquivalentRows> groups = FindEquivalentRows(table);
  AppendLines(lines, [&](std::ostream& out) { WriteDuplicateSigns(duplicates, out); });
  AppendLines(lines, [&](std::ostream& out) { WriteEquivalentRows(groups, out); });
  lines.push_back(Formatted(Translated("mapping",
                                       "Table check: %1 rows, %2 signs held by several rows, %3 "
                                       "groups of signs that differ only in mark order"),
                            {std::to_string(table.Rows().size()), std::to_string(duplicates.size()),
                             std::to_string(groups.size())}));
  return lines;
}

}  // namespace mapping
