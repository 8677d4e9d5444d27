#pragma once
// The database a run of lorvanta-convert works on. Nothing is created and
// nothing is asked; every problem raises ConvertError naming the file.
#include <memory>
#include <string>

#include "convert/convert_error.h"
#include "sqlite/database.h"

class ConsoleDialogs;
class TDatModMain;
struct Options;

// --db, else the database the program itself uses; it must exist.
std::string DatabasePath(const Options& options);

// "cannot use the database PATH: REASON"
ConvertError CannotUse(const std::string& path, const std::string& reason);

// For runs that change nothing: a connection that writes nothing, no data
// module. Where the user may write the file, a writer that stopped
// mid-transaction is rolled back on the first read.
std::unique_ptr<sqlite::Database> OpenForReading(const std::string& path);

// The ConvertError for a database error of a run that only reads; it says
// when the file needs a program that may write it to roll back a stopped
// writer's transaction first.
ConvertError CannotRead(const std::string& path, const sqlite::SqliteError& error);

// Runs `read` on a connection to `path` that writes nothing; a database
// error it raises becomes a ConvertError naming the file.
template <class Read>
auto ReadDatabase(const std::string& path, Read&& read) {
  try {
    const auto db = OpenForReading(path);
    return read(*db);
  } catch (const sqlite::SqliteError& error) {
    throw CannotRead(path, error);
  }
}

// For runs that add rows: the data module with its tables open.
std::unique_ptr<TDatModMain> OpenDataModule(const std::string& path, ConsoleDialogs& dialogs);
