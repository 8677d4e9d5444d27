#pragma once
// What the main window does with the mapping table in one long run, on the
// data module's own connection: a coverage report of a text, the table
// written to a file, a table file read into it, and a text's signs collected.
// The last two show what they stored in the module's Items query, so they
// take the module itself; the others need only its items store.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "mapping/coverage_report.h"
#include "mapping/table_import.h"

class ItemsStore;
class TDatModMain;

namespace mapping {

// The coverage report of `text`, named `inputName` in its places, against
// the table as the database holds it.
CoverageRows CoverageOfText(ItemsStore& store, std::string_view text, const std::string& inputName);

// Writes the whole table to `path`, replacing it only once it is complete;
// raises AppError with the reason when it cannot.
void ExportItemsToFile(ItemsStore& store, const std::string& path);

struct ImportTotals {
  ItemsWriter::Counts rows;
  std::uint64_t skipped = 0;  // malformed lines
  bool stopped = false;       // `progress` asked to stop
};

// Reads the table file at `path` into the table as ItemsImport does,
// through an ItemsWriter on `module`'s connection, its lines going to
// `sink`. On a stop, what was committed and reported is kept, and the rows
// read but not yet committed are dropped, as ItemsWriter::Abandon drops
// them: a row is written only if its line is told. The Items query is read
// again at the end, so it shows what the database holds; after a stop, it only
// takes the rows stored since it was read (ShowItemsAbove), so the stop is
// quick. Raises AppError when the file cannot be read, and WriteFailed as
// the writer does.
struct ImportProgress {
  // The lines done of the total, after each line; false stops there.
  std::function<bool(std::uint64_t done, std::uint64_t total)> lines;
  // The rows read so far of those the file should hold, while the table is read again.
  std::function<void(std::uint64_t read, std::uint64_t expected)> rereading;
};
ImportTotals ImportItemsFromFile(TDatModMain& module, const std::string& path,
                                 ItemsWriter::Sink sink, const ImportProgress& progress);

struct CollectTotals {
  ItemsWriter::Counts rows;
  bool stopped = false;  // `progress` asked to stop
};

// Collects every sign of the UTF-8 `text` into the table, in order, through
// an ItemsWriter on `module`'s connection, its lines going to `sink`.
// `progress.lines` hears the signs done of the total after each sign and
// stops the run there with false; what was committed by then is kept and
// reported, and the rest dropped, as an import's. The Items query shows the
// stored rows at the end, as after an import. Raises WriteFailed as the
// writer does.
CollectTotals CollectSignsOfText(TDatModMain& module, std::string_view text, ItemsWriter::Sink sink,
                                 const ImportProgress& progress);

}  // namespace mapping
