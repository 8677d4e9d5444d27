// The commands on the table itself: check, export and import.
#include <iostream>

#include "common/app_context.h"
#include "convert/commands.h"
#include "convert/database_access.h"
#include "convert/input_blocks.h"
#include "convert/options.h"
#include "data/items_store.h"
#include "mapping/table_check.h"
#include "mapping/table_export.h"
#include "mapping/table_import.h"

int RunCheckTable(const Options& options, const AppContext& context) {
  const mapping::SignMap table =
      ReadDatabase(DatabasePath(options, context), context,
                   [](sqlite::Database& db) { return mapping::LoadSignMap(db); });
  const auto groups = mapping::FindEquivalentRows(table);
  const auto duplicates = mapping::FindDuplicateSigns(table);
  mapping::WriteDuplicateSigns(duplicates, std::cout);
  mapping::WriteEquivalentRows(groups, std::cout);
  return groups.empty() && duplicates.empty() ? 0 : 1;
}

int RunExportTable(const Options& options, const AppContext& context) {
  ReadDatabase(DatabasePath(options, context), context,
               [](sqlite::Database& db) { mapping::ExportItems(db, std::cout); });
  return 0;
}

int RunImportTable(const Options& options, const AppContext& context, ConsoleDialogs& dialogs) {
  InputBlocks input(options.importFile,
                    InputBlocks::Kind::Bytes);  // the import judges each line itself
  const auto module =
      OpenDataModule(DatabasePath(options, context), context, dialogs, options.lockWait);
  mapping::ItemsWriter writer(*module, StandardSink(input.Name() + ", "), options.lockWait);
  mapping::ItemsImport import(writer, options.replace);
  for (auto block = input.Next(); !block.empty(); block = input.Next()) import.Feed(block);
  import.Finish();
  writer.Commit();
  return import.Skipped() > 0 || dialogs.first ? 1 : 0;
}
