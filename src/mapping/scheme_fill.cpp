#include "mapping/scheme_fill.h"

#include "sqlite/database.h"

namespace mapping {

namespace {

struct ReadRow {
  std::int64_t rowid;
  std::string sign;
  std::optional<std::string> rendering;
};

std::optional<std::string> TextOrNull(const sqlite::Statement& statement, int column) {
  if (statement.ColumnType(column) == SQLITE_NULL) return std::nullopt;
  return statement.ColumnText(column);
}

std::vector<ReadRow> ReadRows(sqlite::Database& db) {
  std::vector<ReadRow> rows;
  sqlite::Statement select = db.Prepare(
      "select rowid, itm_HebrSign, itm_PhoneticSign from Items "
      "where itm_HebrSign is not null order by itm_HebrSign, itm_Title");
  while (select.Step())
    rows.push_back({select.ColumnInteger(0), select.ColumnText(1), TextOrNull(select, 2)});
  return rows;
}

// Writes the renderings of one batch inside one write transaction; the
// count of rows that still held what was read.
std::uint64_t WriteBatch(sqlite::Database& db, sqlite::Statement& update,
                         const std::vector<std::pair<const ReadRow*, std::string>>& batch) {
  db.Exec("begin immediate");
  try {
    std::uint64_t written = 0;
    for (const auto& [row, rendering] : batch) {
      update.Reset();
      update.BindText(1, rendering);
      update.BindInteger(2, row->rowid);
      update.BindText(3, row->sign);
      if (row->rendering)
        update.BindText(4, *row->rendering);
      else
        update.BindNull(4);
      update.Step();
      written += std::uint64_t(db.Changes());
    }
    db.Exec("commit");
    return written;
  } catch (...) {
    // The batch's error is the one to report; a failed rollback adds nothing to it.
    try {
      if (db.InTransaction()) db.Exec("rollback");
    } catch (const sqlite::SqliteError&) {
    }
    throw;
  }
}

}  // namespace

bool IsUnfilled(const std::optional<std::string>& rendering) {
  return !rendering || rendering->empty() || *rendering == "%";
}

FillReport FillFromScheme(sqlite::Database& db, const Scheme& scheme, bool replace,
                          std::size_t batchRows) {
  const std::vector<ReadRow> rows = ReadRows(db);
  sqlite::Statement update = db.Prepare(
      "update Items set itm_PhoneticSign = ?1 "
      "where rowid = ?2 and itm_HebrSign = ?3 and itm_PhoneticSign is ?4");
  FillReport report;
  std::vector<std::pair<const ReadRow*, std::string>> batch;
  const auto flush = [&] {
    const std::uint64_t written = WriteBatch(db, update, batch);
    report.filled += written;
    report.kept += batch.size() - written;  // another program's rendering stays
    batch.clear();
  };
  for (const ReadRow& row : rows) {
    if (!replace && !IsUnfilled(row.rendering)) {
      ++report.kept;
      continue;
    }
    Scheme::Composition composed = scheme.Compose(row.sign);
    if (!composed.rendering) {
      report.notComposed.push_back({row.sign, std::move(composed.problem)});
    } else if (composed.rendering == row.rendering) {
      ++report.kept;
    } else {
      batch.emplace_back(&row, std::move(*composed.rendering));
      if (batch.size() == batchRows) flush();
    }
  }
  if (!batch.empty()) flush();
  return report;
}

}  // namespace mapping
