#pragma once
// What the main window's menu does with the mapping table, on the data
// module's own connection: a coverage report of a text, the table written
// to a file, and a table file read into it.
#include <functional>
#include <string>
#include <string_view>

#include "mapping/table_import.h"

class TDatModMain;

namespace mapping {

// The coverage report (CoverageReport's tab-separated text) of `text`,
// named `inputName` in its places, against the table as the file holds it.
std::string CoverageReportText(TDatModMain& module, std::string_view text,
                               const std::string& inputName);

// Writes the whole table to `path`, replacing it only once it is complete;
// raises AppError with the reason when it cannot.
void ExportItemsToFile(TDatModMain& module, const std::string& path);

// Adds every sign of the table file at `path` that the table lacks, telling
// each line, each malformed line, and the progress in bytes of the file.
// Raises AppError when the file cannot be read.
ItemsImport::Counts ImportItemsFromFile(
    TDatModMain& module, const std::string& path, const ItemsImport::MessageSink& message,
    const ItemsImport::MalformedSink& malformed,
    const std::function<void(size_t done, size_t total)>& progress);

}  // namespace mapping
