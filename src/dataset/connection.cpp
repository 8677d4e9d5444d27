#include "dataset/connection.h"

#include <algorithm>

#include "dataset/query.h"

namespace dataset {

Connection::~Connection() {
  Close();
}

void Connection::Open() {
  if (db_) return;
  if (BeforeConnect) BeforeConnect(*this);
  const sqlite::Api& api = sqlite::LoadApi(sqlite::DefaultLibraryPath());
  auto db = std::make_unique<sqlite::Database>(api, databaseName_, int(busyTimeout_.count()));
  // A rollback journal, never a write-ahead log: backups copy the database
  // file alone, so everything committed must be in that file. The journal
  // is kept between commits (its header cleared), which makes each of the
  // many small commits cheaper than creating and deleting it every time.
  db->Exec("pragma journal_mode = persist");
  // Queries read whole tables in their order through an index, which visits
  // the table's pages out of order: room for a big table's pages (SQLite
  // takes it only as pages are read) saves reading each page many times.
  db->Exec("pragma cache_size = -65536");
  db_ = std::move(db);
}

void Connection::SetBusyTimeout(std::chrono::milliseconds timeout) {
  busyTimeout_ = timeout;
  if (db_) db_->SetBusyTimeout(timeout);
}

void Connection::Close() {
  DropUnfinishedRead();
  statements_.clear();
  db_.reset();
}

sqlite::Database& Connection::Db() {
  Open();
  return *db_;
}

void Connection::SetUnfinishedRead(const sqlite::Statement* statement, std::function<void()> finish,
                                   std::function<void()> drop) {
  FinishUnfinishedRead();
  unfinished_ = statement;
  finishRead_ = std::move(finish);
  dropRead_ = std::move(drop);
}

void Connection::ForgetUnfinishedRead() {
  unfinished_ = nullptr;
  finishRead_ = nullptr;
  dropRead_ = nullptr;
}

// Forgotten before it is called: what it does uses the connection itself.
void Connection::FinishUnfinishedRead() {
  if (!finishRead_) return;
  const std::function<void()> finish = std::move(finishRead_);
  ForgetUnfinishedRead();
  finish();
}

void Connection::DropUnfinishedRead() {
  if (!dropRead_) return;
  const std::function<void()> drop = std::move(dropRead_);
  ForgetUnfinishedRead();
  drop();
}

sqlite::Statement& Connection::Cached(const std::string& sql) {
  sqlite::Database& db = Db();
  auto it = statements_.find(sql);
  if (it == statements_.end()) it = statements_.emplace(sql, db.Prepare(sql)).first;
  if (&it->second == unfinished_) FinishUnfinishedRead();
  it->second.Reset();
  return it->second;
}

void Transaction::StartTransaction() {
  if (!Active()) connection_.Db().Exec("begin");
}

bool Transaction::Active() const {
  return connection_.Connected() && connection_.Current()->InTransaction();
}

void Transaction::BeginWrite() {
  connection_.FinishUnfinishedRead();
  sqlite::Database& db = connection_.Db();
  if (db.Writing()) return;
  Ended(false);  // SQLite rolled back on its own what was written (full disk, I/O error)
  if (db.InTransaction()) db.Exec("commit");  // nothing written: only lets go of a read
  db.Exec("begin immediate");
}

// A rollback would end the unfinished read's statement too.
void Transaction::RollbackRetaining() {
  connection_.FinishUnfinishedRead();
  sqlite::Database& db = connection_.Db();
  if (db.InTransaction()) db.Exec("rollback");
  Ended(false);
  db.Exec("begin");
}

void Transaction::CommitRetaining() {
  Commit();
  connection_.Db().Exec("begin");
}

void Transaction::ReleaseReadLock() {
  if (Active() && connection_.Current()->OnlyReading()) CommitRetaining();
}

void Transaction::Commit() {
  const bool active = Active();
  if (active) connection_.Db().Exec("commit");
  Ended(active);  // with no transaction open, SQLite already rolled it back
}

void Transaction::Enlist(Query& query) {
  if (std::find(writers_.begin(), writers_.end(), &query) == writers_.end())
    writers_.push_back(&query);
}

void Transaction::Forget(const Query& query) {
  writers_.erase(std::remove(writers_.begin(), writers_.end(), &query), writers_.end());
}

void Transaction::Ended(bool committed) {
  const std::vector<Query*> writers = std::move(writers_);
  writers_.clear();
  for (Query* query : writers) {
    if (committed)
      query->Committed();
    else
      query->RolledBack();
  }
}

}  // namespace dataset
