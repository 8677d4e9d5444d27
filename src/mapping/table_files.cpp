#include "mapping/table_files.h"

#include <sstream>

#include "data/datamodule.h"
#include "mapping/coverage_report.h"
#include "mapping/sign_map.h"
#include "mapping/table_export.h"
#include "platform/file_system.h"

namespace mapping {

std::string CoverageReportText(TDatModMain& module, std::string_view text,
                               const std::string& inputName) {
  const SignMap table = LoadSignMap(module.SQLite3Con.Db());
  CoverageReport report(table, false);
  report.BeginInput(inputName);
  report.Feed(text);
  report.EndInput();
  std::ostringstream written;
  report.Write(written);
  return written.str();
}

void ExportItemsToFile(TDatModMain& module, const std::string& path) {
  std::ostringstream written;
  ExportItems(module.SQLite3Con.Db(), written);
  platform::WriteWholeFile(path, written.str());
}

ItemsImport::Counts ImportItemsFromFile(
    TDatModMain& module, const std::string& path, const ItemsImport::MessageSink& message,
    const ItemsImport::MalformedSink& malformed,
    const std::function<void(size_t done, size_t total)>& progress) {
  const std::string bytes = platform::ReadWholeFile(path);
  ItemsImport import(module, false, message, malformed);
  constexpr size_t kPiece = size_t{64} * 1024;
  for (size_t done = 0; done < bytes.size();) {
    const size_t piece = std::min(kPiece, bytes.size() - done);
    import.Feed(std::string_view(bytes).substr(done, piece));
    done += piece;
    if (progress) progress(done, bytes.size());
  }
  import.Finish();
  return import.Totals();
}

}  // namespace mapping
