#include "mapping/table_files.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "common/scope_exit.h"
#include "data/datamodule.h"
#include "engine/sign_walk.h"
#include "mapping/coverage_report.h"
#include "mapping/sign_map.h"
#include "mapping/table_export.h"
#include "platform/file_system.h"

namespace mapping {

CoverageRows CoverageOfText(ItemsStore& store, std::string_view text,
                            const std::string& inputName) {
  const SignMap table = LoadSignMap(store.Connection().Db());
  CoverageReport report(table, false);
  report.BeginInput(inputName);
  report.Feed(text);
  report.EndInput();
  return report.Rows();
}

void ExportItemsToFile(ItemsStore& store, const std::string& path) {
  std::ostringstream written;
  ExportItems(store.Connection().Db(), written);
  platform::WriteWholeFile(path, written.str());
}

namespace {

// A run's edit in progress is finished before it starts, and the table is
// read again as it ends, however it ends, with its progress told meanwhile
// so a window shows it moving through a big table's read; a run the user
// stopped only adds the rows stored since, so that the stop is quick.
class StoredRowsShownAtEnd {
 public:
  StoredRowsShownAtEnd(TDatModMain& module, const ImportProgress& progress,
                       const ItemsWriter::Counts& rows, const bool& stopped)
      : module_(module), progress_(progress), rows_(rows), stopped_(stopped) {
    module_.FinishEditing(module_.SQLQryItems);
    rowsBefore_ = std::uint64_t(module_.SQLQryItems.RecordCount());
    highestId_ = module_.HighestItemIdShown();
  }
  ~StoredRowsShownAtEnd() {
    if (stopped_) {
      module_.ShowItemsAbove(highestId_);
      return;
    }
    dataset::Query& items = module_.SQLQryItems;
    const std::uint64_t expected = rowsBefore_ + rows_.added;
    items.WhileReading = [&](std::int64_t read) {
      progress_.rereading(std::uint64_t(read), std::max(expected, std::uint64_t(read)));
    };
    const ScopeExit quiet([&items] { items.WhileReading = nullptr; });
    module_.RefrSqlQry(items);
  }
  StoredRowsShownAtEnd(const StoredRowsShownAtEnd&) = delete;
  StoredRowsShownAtEnd& operator=(const StoredRowsShownAtEnd&) = delete;

 private:
  TDatModMain& module_;
  const ImportProgress& progress_;
  const ItemsWriter::Counts& rows_;
  const bool& stopped_;
  std::uint64_t rowsBefore_ = 0;
  std::int64_t highestId_ = 0;
};

// What a run holds goes in, batch by batch with its progress told between
// them; a stopped run's held rows are dropped instead, as their lines have
// not been told.
void EndRun(ItemsWriter& writer, bool stopped, const std::function<void()>& betweenBatches) {
  if (stopped) return writer.Abandon();
  while (writer.CommitSome()) betweenBatches();
  writer.Commit();
}

// The signs of a text as the engine cuts them.
struct SignList {
  static constexpr bool kKeepsSkips = false;
  std::vector<std::string> signs;
  void Sign(std::string_view sign) { signs.emplace_back(sign); }
};

}  // namespace

ImportTotals ImportItemsFromFile(TDatModMain& module, const std::string& path,
                                 ItemsWriter::Sink sink, const ImportProgress& progress) {
  const std::string bytes = platform::ReadWholeFile(path);
  const auto total = std::uint64_t(std::count(bytes.begin(), bytes.end(), '\n') +
                                   (bytes.empty() || bytes.back() == '\n' ? 0 : 1));
  ImportTotals totals;
  const StoredRowsShownAtEnd showStored(module, progress, totals.rows, totals.stopped);
  ItemsWriter writer(module, std::move(sink));
  ItemsImport import(writer, false);
  for (size_t start = 0; start < bytes.size() && !totals.stopped;) {
    const size_t end = std::min(bytes.find('\n', start), bytes.size() - 1) + 1;
    import.Feed(std::string_view(bytes).substr(start, end - start));
    start = end;
    totals.stopped = !progress.lines(import.Lines(), total);
  }
  import.Finish();
  EndRun(writer, totals.stopped, [&] { progress.lines(import.Lines(), total); });
  totals.rows = writer.Totals();
  totals.skipped = import.Skipped();
  return totals;
}

CollectTotals CollectSignsOfText(TDatModMain& module, std::string_view text, ItemsWriter::Sink sink,
                                 const ImportProgress& progress) {
  SignList list;
  engine::SignWalk<engine::Utf8Units, SignList> walk(list);
  walk.Feed(text);
  walk.Finish();
  const std::uint64_t total = list.signs.size();
  CollectTotals totals;
  const StoredRowsShownAtEnd showStored(module, progress, totals.rows, totals.stopped);
  ItemsWriter writer(module, std::move(sink));
  for (std::uint64_t done = 0; done < total && !totals.stopped;) {
    writer.Collect(list.signs[done]);
    totals.stopped = !progress.lines(++done, total) && done < total;
  }
  EndRun(writer, totals.stopped, [&] { progress.lines(total, total); });
  totals.rows = writer.Totals();
  return totals;
}

}  // namespace mapping
