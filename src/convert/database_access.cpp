#include "convert/database_access.h"

#include <optional>

#include "common/app_context.h"
#include "convert/options.h"
#include "data/data_folder.h"
#include "data/datamodule.h"
#include "mapping/items_writer.h"
#include "platform/program_text.h"

std::string DatabasePath(const Options& options, const AppContext& context) {
  std::string path = options.database.value_or(DataBaseFileInUse(context.files));
  if (!context.files.FileExists(path))
    throw ConvertError(
        Formatted(Translated("convert", "the database file does not exist: %1"), {path}));
  return path;
}

ConvertError CannotUse(const std::string& path, const std::string& reason) {
  return ConvertError(
      Formatted(Translated("convert", "cannot use the database %1: %2"), {path, reason}));
}

std::unique_ptr<sqlite::Database> OpenConnection(const std::string& path, sqlite::OpenMode mode,
                                                 const AppContext& context) {
  try {
    const sqlite::Api& api = sqlite::LoadApi(SqliteLibraryIn(context.paths.exeDir));
    return std::make_unique<sqlite::Database>(api, path, dataset::Connection::kBusyTimeoutMs, mode);
  } catch (const sqlite::SqliteError& error) {
    if (mode == sqlite::OpenMode::WriteNothing) throw CannotRead(path, error, context);
    throw CannotUse(path, error.what());
  } catch (const AppError& error) {
    throw CannotUse(path, error.what());
  }
}

ConvertError CannotRead(const std::string& path, const sqlite::SqliteError& error,
                        const AppContext& context) {
  // What SQLite says when it may not write the file or its journal to roll
  // back, or not delete the journal from a folder it may not write.
  const int code = error.Code() & 0xFF;
  const bool rollbackRefused =
      code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_IOERR;
  if (!rollbackRefused || !context.files.FileExists(path + "-journal"))
    return CannotUse(path, error.what());
  return CannotUse(
      path, Formatted(Translated("convert",
                                 "it needs recovery by a program that may write it: a writer "
                                 "stopped in the middle of a change, and rolling that back needs "
                                 "write access to the file and its folder (%1)"),
                      {error.what()}));
}

namespace {

// SQLite's words for a database that another program holds.
bool SaysLocked(const std::string& reason, const AppContext& context) {
  return reason == sqlite::LoadApi(SqliteLibraryIn(context.paths.exeDir)).errstr(SQLITE_BUSY);
}

}  // namespace

std::unique_ptr<ItemsStore> OpenDataModule(const std::string& path, const AppContext& context,
                                           ConsoleDialogs& dialogs, std::chrono::seconds lockWait) {
  dialogs.quiet = true;
  auto module = std::make_unique<TDatModMain>(path,
                                              AppContext{.paths = context.paths,
                                                         .files = context.files,
                                                         .dialogs = dialogs,
                                                         .clock = context.clock},
                                              lockWait);
  // A connection that failed is not tried again: that would wait a second time.
  std::optional<std::string> failed = dialogs.first;
  if (!failed) {
    try {
      module->InitTables();
    } catch (const std::exception& error) {
      failed = dialogs.first.value_or(error.what());
    }
  }
  if (!failed) failed = dialogs.first;
  if (!failed) {
    dialogs.quiet = false;
    return module;
  }
  if (SaysLocked(*failed, context)) *failed += mapping::HeldLongerThan(lockWait);
  throw CannotUse(path, *failed);
}
