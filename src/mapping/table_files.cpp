#include "mapping/table_files.h"

#include <algorithm>
#include <sstream>

#include "common/scope_exit.h"
#include "data/datamodule.h"
#include "mapping/coverage_report.h"
#include "mapping/sign_map.h"
#include "mapping/table_export.h"
#include "platform/file_system.h"

namespace mapping {

CoverageRows CoverageOfText(TDatModMain& module, std::string_view text,
                            const std::string& inputName) {
  const SignMap table = LoadSignMap(module.SQLite3Con.Db());
  CoverageReport report(table, false);
  report.BeginInput(inputName);
  report.Feed(text);
  report.EndInput();
  return report.Rows();
}

void ExportItemsToFile(TDatModMain& module, const std::string& path) {
  std::ostringstream written;
  ExportItems(module.SQLite3Con.Db(), written);
  platform::WriteWholeFile(path, written.str());
}

ImportTotals ImportItemsFromFile(TDatModMain& module, const std::string& path,
                                 ItemsWriter::Sink sink, const ImportProgress& progress) {
  const std::string bytes = platform::ReadWholeFile(path);
  const auto total = std::uint64_t(std::count(bytes.begin(), bytes.end(), '\n') +
                                   (bytes.empty() || bytes.back() == '\n' ? 0 : 1));
  module.FinishEditing(module.SQLQryItems);
  const auto rowsBefore = std::uint64_t(module.SQLQryItems.RecordCount());
  ImportTotals totals;
  // The table is read again as it ends, however it ends, with its progress
  // told meanwhile so a window shows it moving through a big table's read.
  const ScopeExit showStored([&] {
    dataset::Query& items = module.SQLQryItems;
    const std::uint64_t expected = rowsBefore + totals.rows.added;
    items.WhileReading = [&](std::int64_t read) {
      progress.rereading(std::uint64_t(read), std::max(expected, std::uint64_t(read)));
    };
    const ScopeExit quiet([&items] { items.WhileReading = nullptr; });
    module.RefrSqlQry(items);
  });
  ItemsWriter writer(module, std::move(sink));
  ItemsImport import(writer, false);
  for (size_t start = 0; start < bytes.size() && !totals.stopped;) {
    const size_t end = std::min(bytes.find('\n', start), bytes.size() - 1) + 1;
    import.Feed(std::string_view(bytes).substr(start, end - start));
    start = end;
    totals.stopped = !progress.lines(import.Lines(), total);
  }
  import.Finish();
  while (writer.CommitSome()) progress.lines(import.Lines(), total);
  writer.Commit();
  totals.rows = writer.Totals();
  totals.skipped = import.Skipped();
  return totals;
}

}  // namespace mapping
