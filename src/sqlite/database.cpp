#include "sqlite/database.h"

#include <thread>

#include "platform/program_text.h"

namespace sqlite {

Statement::Statement(const Api& api, sqlite3* db, std::string_view sql) : api_(&api), db_(db) {
  Check(api.prepare_v2(db, sql.data(), int(sql.size()), &stmt_, nullptr));
}

Statement::~Statement() {
  if (stmt_) api_->finalize(stmt_);
}

Statement::Statement(Statement&& other) noexcept
    : api_(other.api_), db_(other.db_), stmt_(other.stmt_) {
  other.stmt_ = nullptr;
}

void Statement::Check(int rc) const {
  if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
    throw SqliteError(api_->errmsg(db_), rc);
}

bool Statement::Step() {
  const int rc = api_->step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  const std::string message = api_->errmsg(db_);
  api_->reset(stmt_);
  throw SqliteError(message, rc);
}

void Statement::Reset() {
  api_->reset(stmt_);
  api_->clear_bindings(stmt_);
}

int Statement::ParameterCount() const {
  return api_->bind_parameter_count(stmt_);
}

std::string Statement::ParameterName(int index) const {
  const char* name = api_->bind_parameter_name(stmt_, index);
  return name ? name : "";
}

void Statement::BindNull(int index) {
  Check(api_->bind_null(stmt_, index));
}

void Statement::BindInteger(int index, std::int64_t value) {
  Check(api_->bind_int64(stmt_, index, value));
}

void Statement::BindText(int index, std::string_view value) {
  Check(api_->bind_text(stmt_, index, value.data(), int(value.size()), SQLITE_TRANSIENT));
}

int Statement::ColumnCount() const {
  return api_->column_count(stmt_);
}

std::string Statement::ColumnName(int column) const {
  return api_->column_name(stmt_, column);
}

std::string Statement::ColumnDeclType(int column) const {
  const char* type = api_->column_decltype(stmt_, column);
  return type ? type : "";
}

int Statement::ColumnType(int column) const {
  return api_->column_type(stmt_, column);
}

std::int64_t Statement::ColumnInteger(int column) const {
  return api_->column_int64(stmt_, column);
}

std::string Statement::ColumnText(int column) const {
  const auto* text = reinterpret_cast<const char*>(api_->column_text(stmt_, column));
  return text ? std::string(text, size_t(api_->column_bytes(stmt_, column))) : std::string();
}

Database::Database(const Api& api, const std::string& path, int busyTimeoutMs, OpenMode mode)
    : api_(&api), busyTimeout_(busyTimeoutMs) {
  // One thread uses a connection, so SQLite need not lock around every call.
  const int access = mode == OpenMode::ReadOnly    ? SQLITE_OPEN_READONLY
                     : mode == OpenMode::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                                   : SQLITE_OPEN_READWRITE;
  const int rc = api.open_v2(path.c_str(), &db_, access | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    const std::string message = db_ ? api.errmsg(db_) : api.errstr(rc);
    api.close_v2(db_);
    throw SqliteError(
        Formatted(Translated("sqlite", "Can not open database \"%1\". %2"), {path, message}), rc);
  }
  api.busy_handler(db_, &Database::WaitWhileBusy, this);
  if (mode != OpenMode::WriteNothing) return;
  try {
    Exec("pragma query_only = on");
  } catch (...) {
    api.close_v2(db_);
    throw;
  }
}

int Database::WaitWhileBusy(void* self, int attempt) {
  auto& db = *static_cast<Database*>(self);
  const auto now = std::chrono::steady_clock::now();
  if (attempt == 0) db.busySince_ = now;
  if (now - db.busySince_ >= db.busyTimeout_) return 0;  // give up: the statement fails as busy
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return 1;
}

Database::~Database() {
  api_->close_v2(db_);
}

void Database::Exec(const std::string& sql) {
  char* error = nullptr;
  const int rc = api_->exec(db_, sql.c_str(), nullptr, nullptr, &error);
  if (rc != SQLITE_OK) {
    const std::string message = error ? error : api_->errstr(rc);
    api_->free(error);
    throw SqliteError(message, rc);
  }
}

Statement Database::Prepare(std::string_view sql) {
  return Statement(*api_, db_, sql);
}

int Database::Changes() const {
  return api_->changes(db_);
}

std::int64_t Database::LastInsertRowId() const {
  return api_->last_insert_rowid(db_);
}

bool Database::InTransaction() const {
  return api_->get_autocommit(db_) == 0;
}

bool Database::OnlyReading() const {
  return api_->txn_state(db_, nullptr) == SQLITE_TXN_READ;
}

bool Database::Writing() const {
  return api_->txn_state(db_, nullptr) == SQLITE_TXN_WRITE;
}

}  // namespace sqlite
