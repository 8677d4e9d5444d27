#pragma once
// What the mapping table's long runs (the writer, the reads of the table and
// its rules, the converter's commands) need of the database they work on:
// its connection and the one transaction on it, the key counters and the
// clock that stamps `pkey`, the subject a collected row gets, whether writes
// are refused, the settings query the context rules are stored through, and
// the listener told every committed change of an Items row.
//
// The data module is a run's ItemsStore (TDatModMain implements it); the
// queries the windows show stay the module's own. The store owns what it
// hands out, which lives as long as it does. A database error raises
// sqlite::SqliteError with SQLite's reason; nothing here opens a dialog.
#include <cstdint>
#include <optional>
#include <string>

namespace dataset {
class Connection;
class Query;
class Transaction;
}  // namespace dataset

class ItemsChangeListener;

class ItemsStore {
 public:
  virtual ~ItemsStore() = default;

  virtual dataset::Connection& Connection() = 0;
  // BeginWrite before a write, CommitRetaining after it; ReleaseReadLock
  // after a read, so that other programs can write meanwhile.
  virtual dataset::Transaction& Transaction() = 0;
  // The highest value the database holds for a key counter, read in the open
  // transaction; nullopt for a counter it does not hold.
  virtual std::optional<std::int64_t> CounterInFile(const std::string& lTableName) = 0;
  // Why a key counter hands out nothing more: the text of the error raised
  // where it would pass the highest 32-bit value.
  static std::string CounterFullMessage(const std::string& lTableName);
  // A clock key later than every key stamped before it.
  virtual std::string NewKeyText() = 0;
  // The `_id` of the subject a collected row belongs to.
  virtual std::int64_t CollectedSubject() = 0;
  // Why every write is refused; empty while writes are allowed.
  virtual const std::string& WritesRefused() const = 0;
  // The query on TheSettings; a post on it is written and committed at once.
  virtual dataset::Query& SettingsQuery() = 0;

  // Told every committed change of an Items row made through this store
  // (by the window's posts and every ItemsWriter on it); none when nullptr.
  ItemsChangeListener* itemsListener = nullptr;
};
