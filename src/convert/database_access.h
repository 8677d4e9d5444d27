#pragma once
// The database a run of lorvanta-convert works on, found and opened through
// the run's context (its file system, the SQLite library in its programs'
// folder). Nothing is created and nothing is asked; every problem raises
// ConvertError naming the file.
#include <chrono>
#include <memory>
#include <string>
#include <utility>

#include "convert/convert_error.h"
#include "sqlite/database.h"

class ConsoleDialogs;
class ItemsStore;
struct AppContext;
struct Options;

// --db, else the database the program itself uses; it must exist.
std::string DatabasePath(const Options& options, const AppContext& context);

// "cannot use the database PATH: REASON"
ConvertError CannotUse(const std::string& path, const std::string& reason);

// A plain connection, no data module: one that writes nothing for runs that
// change nothing (where the user may write the file, a writer that stopped
// mid-transaction is rolled back on the first read), read-write for the
// writes that go round the data module's queries.
std::unique_ptr<sqlite::Database> OpenConnection(const std::string& path, sqlite::OpenMode mode,
                                                 const AppContext& context);

// The ConvertError for a database error of a run that only reads; it says
// when the file needs a program that may write it to roll back a stopped
// writer's transaction first.
ConvertError CannotRead(const std::string& path, const sqlite::SqliteError& error,
                        const AppContext& context);

// Runs `use` on a connection to `path`; a database error it raises becomes a
// ConvertError naming the file.
template <class Use>
auto UseDatabase(const std::string& path, sqlite::OpenMode mode, const AppContext& context,
                 Use&& use) {
  try {
    const auto db = OpenConnection(path, mode, context);
    return use(*db);
  } catch (const sqlite::SqliteError& error) {
    if (mode == sqlite::OpenMode::WriteNothing) throw CannotRead(path, error, context);
    throw CannotUse(path, error.what());
  }
}
// The same on a connection that writes nothing, for runs that change nothing.
template <class Read>
auto ReadDatabase(const std::string& path, const AppContext& context, Read&& read) {
  return UseDatabase(path, sqlite::OpenMode::WriteNothing, context, std::forward<Read>(read));
}

// For runs that add rows: the data module with its tables open, as the
// items store they write through; it shows its texts through `dialogs`,
// quiet while it opens. A database that another program holds is waited for
// up to `lockWait`, opening included; one held longer raises ConvertError
// saying so.
std::unique_ptr<ItemsStore> OpenDataModule(const std::string& path, const AppContext& context,
                                           ConsoleDialogs& dialogs, std::chrono::seconds lockWait);
