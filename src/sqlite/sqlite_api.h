#pragma once
// The SQLite functions the program uses, resolved once from a library file
// loaded at run time. Only sqlite3.h's declarations are used at build time;
// nothing links against SQLite.
#include <sqlite3.h>

#include <string>

namespace sqlite {

struct Api {
  decltype(&sqlite3_open_v2) open_v2;
  decltype(&sqlite3_close_v2) close_v2;
  decltype(&sqlite3_busy_handler) busy_handler;
  decltype(&sqlite3_exec) exec;
  decltype(&sqlite3_free) free;
  decltype(&sqlite3_errmsg) errmsg;
  decltype(&sqlite3_errstr) errstr;
  decltype(&sqlite3_changes) changes;
  decltype(&sqlite3_last_insert_rowid) last_insert_rowid;
  decltype(&sqlite3_get_autocommit) get_autocommit;
  decltype(&sqlite3_txn_state) txn_state;
  decltype(&sqlite3_prepare_v2) prepare_v2;
  decltype(&sqlite3_step) step;
  decltype(&sqlite3_reset) reset;
  decltype(&sqlite3_finalize) finalize;
  decltype(&sqlite3_clear_bindings) clear_bindings;
  decltype(&sqlite3_bind_null) bind_null;
  decltype(&sqlite3_bind_int64) bind_int64;
  decltype(&sqlite3_bind_text) bind_text;
  decltype(&sqlite3_bind_parameter_count) bind_parameter_count;
  decltype(&sqlite3_bind_parameter_name) bind_parameter_name;
  decltype(&sqlite3_column_count) column_count;
  decltype(&sqlite3_column_name) column_name;
  decltype(&sqlite3_column_decltype) column_decltype;
  decltype(&sqlite3_column_type) column_type;
  decltype(&sqlite3_column_int64) column_int64;
  decltype(&sqlite3_column_text) column_text;
  decltype(&sqlite3_column_bytes) column_bytes;
};

// The API of the library at `libraryPath`, loaded on first use and kept for
// the rest of the process. Raises AppError naming the file and the loader's
// reason when the library cannot be loaded or lacks a function.
const Api& LoadApi(const std::string& libraryPath);

// The library file a connection loads: the platform's default-library setting.
void SetDefaultLibraryPath(const std::string& libraryPath);
const std::string& DefaultLibraryPath();

}  // namespace sqlite
