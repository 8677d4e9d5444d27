#pragma once
// One SQLite connection and the one transaction over it. The connection
// loads the SQLite library from the default-library setting the first time
// it connects; every operation that needs it connects again when it is not
// connected. Prepared statements are kept per SQL text while connected.
//
// The transaction tells each query that wrote in it whether its writes were
// committed or rolled back, so the query keeps its changes pending until
// they are in the file.
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sqlite/database.h"

namespace dataset {

class Query;

class Connection {
 public:
  Connection() = default;
  ~Connection();

  // Runs just before connecting; may set the database name.
  std::function<void(Connection&)> BeforeConnect;

  void SetDatabaseName(const std::string& path) { databaseName_ = path; }
  const std::string& DatabaseName() const { return databaseName_; }

  // Connects now (raises AppError when the library or the file cannot be opened).
  void Open();
  void Close();
  bool Connected() const { return db_ != nullptr; }
  // The open database, or nullptr when not connected.
  const sqlite::Database* Current() const { return db_.get(); }

  // The open database, connecting first when needed.
  sqlite::Database& Db();
  // A prepared statement for `sql`, rewound and with its bindings cleared.
  sqlite::Statement& Cached(const std::string& sql);

  // A query that reads its rows in parts keeps `statement` running between
  // the parts, and with it the file's read lock, so no other program writes
  // meanwhile. Other reads go on beside it; before this connection writes
  // (Transaction::BeginWrite, a rollback, Query::ExecSQL) or the statement is
  // asked for again, `finish` reads the rest, so that what is written meets
  // the table the rows came from. Closing the connection calls `drop`
  // instead. One at a time: a second unfinished read finishes the first.
  void SetUnfinishedRead(const sqlite::Statement* statement, std::function<void()> finish,
                         std::function<void()> drop);
  // The unfinished read ended on its own: nothing is called.
  void ForgetUnfinishedRead();
  void FinishUnfinishedRead();
  void DropUnfinishedRead();

  // How long a statement waits for a database that another process holds,
  // unless SetBusyTimeout says otherwise.
  static constexpr int kBusyTimeoutMs = 3000;
  // From now on, and for every later connection of this object (opening included).
  void SetBusyTimeout(std::chrono::milliseconds timeout);

 private:
  std::string databaseName_;
  std::chrono::milliseconds busyTimeout_{kBusyTimeoutMs};
  std::unique_ptr<sqlite::Database> db_;
  std::map<std::string, sqlite::Statement> statements_;
  const sqlite::Statement* unfinished_ = nullptr;
  std::function<void()> finishRead_;
  std::function<void()> dropRead_;
};

class Transaction {
 public:
  explicit Transaction(Connection& connection) : connection_(connection) {}

  void StartTransaction();
  bool Active() const;
  // Makes the open transaction a write transaction that holds the database's
  // write lock from now on, so what it reads stays true until it commits:
  // another program's writes wait (or, after the busy timeout, this raises).
  // A transaction that has already written is kept as it is.
  void BeginWrite();
  // Undoes the work since the last commit and begins a new transaction.
  void RollbackRetaining();
  // Commits the work done so far and begins a new transaction at once.
  void CommitRetaining();
  // Commits and leaves no transaction open.
  void Commit();
  // After a read with nothing written, lets go of the read lock so other
  // programs can write the file meanwhile; the transaction stays open.
  void ReleaseReadLock();

  // `query` wrote in the open transaction: it is told how that ends.
  void Enlist(Query& query);
  // `query` is going away: it is told nothing more.
  void Forget(const Query& query);

 private:
  void Ended(bool committed);

  Connection& connection_;
  std::vector<Query*> writers_;
};

}  // namespace dataset
