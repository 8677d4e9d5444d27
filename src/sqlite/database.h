#pragma once
// A small RAII wrapper over one SQLite connection and its statements.
// Every failure raises SqliteError with SQLite's own message.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/app_error.h"
#include "sqlite/sqlite_api.h"

namespace sqlite {

class SqliteError : public AppError {
 public:
  SqliteError(const std::string& message, int code)
      : AppError(message, "ESQLDatabaseError"), code_(code) {}
  int Code() const { return code_; }

 private:
  int code_;
};

class Statement {
 public:
  Statement(const Api& api, sqlite3* db, std::string_view sql);
  ~Statement();
  Statement(Statement&& other) noexcept;
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  Statement& operator=(Statement&&) = delete;

  // Steps once: true while a row is available, false when done.
  bool Step();
  // Rewinds the statement and clears its bindings.
  void Reset();

  int ParameterCount() const;
  // ":name" style name of parameter `index` (1-based); empty for "?".
  std::string ParameterName(int index) const;
  void BindNull(int index);
  void BindInteger(int index, std::int64_t value);
  void BindText(int index, std::string_view value);

  int ColumnCount() const;
  std::string ColumnName(int column) const;
  // The declared type of a table column; empty for an expression.
  std::string ColumnDeclType(int column) const;
  int ColumnType(int column) const;  // SQLITE_INTEGER, SQLITE_TEXT, ...
  std::int64_t ColumnInteger(int column) const;
  std::string ColumnText(int column) const;

 private:
  void Check(int rc) const;
  const Api* api_;
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

enum class OpenMode {
  ReadWrite,  // creates the file when it does not exist
  ReadOnly,   // changes nothing, creates nothing
  // Runs no statement that writes and creates nothing, but opens the file
  // for writing where the user may write it, so that SQLite can roll back
  // what a writer that stopped mid-transaction left in its journal (a
  // read-only connection cannot read such a file at all).
  WriteNothing,
};

class Database {
 public:
  // Opens the database file; a busy database is waited for `busyTimeoutMs`
  // before a statement fails. While it waits it tries again every
  // millisecond: another program that writes row after row leaves the file
  // free only for moments, which longer pauses would keep missing.
  Database(const Api& api, const std::string& path, int busyTimeoutMs,
           OpenMode mode = OpenMode::ReadWrite);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  void Exec(const std::string& sql);
  Statement Prepare(std::string_view sql);
  int Changes() const;
  std::int64_t LastInsertRowId() const;
  bool InTransaction() const;
  // True when the open transaction has read but written nothing.
  bool OnlyReading() const;
  // True when the open transaction holds the write lock (it wrote, or began immediate).
  bool Writing() const;
  const Api& api() const { return *api_; }
  // How long a statement waits for a database that another program holds.
  std::chrono::milliseconds BusyTimeout() const { return busyTimeout_; }
  void SetBusyTimeout(std::chrono::milliseconds timeout) { busyTimeout_ = timeout; }

 private:
  static int WaitWhileBusy(void* self, int attempt);

  const Api* api_;
  sqlite3* db_ = nullptr;
  std::chrono::milliseconds busyTimeout_;
  std::chrono::steady_clock::time_point busySince_;
};

}  // namespace sqlite
