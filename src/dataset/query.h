#pragma once
// A query that holds all the rows it read in memory. It may read them in
// parts (ReadInParts): every use that needs all of them reads the rest first.
// Inserts, edits and
// deletes change those rows and are recorded as pending changes, which
// ApplyUpdates turns into one statement each, with every value bound as a
// parameter. A change stays pending until the transaction it was written in
// commits. The query tells its data sources what happens, unless their
// notifications are suspended.
//
// Errors that end an action (a closed query, a missing field, a read-only
// query, SQL that fails while opening) raise AppError.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dataset/data_source.h"
#include "dataset/field.h"
#include "dataset/locate_index.h"
#include "dataset/pending_change.h"
#include "dataset/row_list.h"
#include "platform/app_error.h"

namespace sqlite {
class Statement;
}

namespace dataset {

class Connection;
class MasterLink;
class Transaction;

enum class State { Inactive, Browse, Edit, Insert };

// A change the table would not take although the database ran it; like a
// statement the database refuses, it stays pending.
class WriteRefused : public AppError {
 public:
  using AppError::AppError;
};

class Query {
 public:
  explicit Query(std::string name);
  ~Query();
  Query(const Query&) = delete;
  Query& operator=(const Query&) = delete;

  const std::string& Name() const { return name_; }

  // --- set-up
  void SetConnection(Connection* connection, Transaction* transaction);
  void SetSql(std::string sql) { sql_ = std::move(sql); }
  const std::string& Sql() const { return sql_; }
  // The statements the query writes its rows with; none (the default) makes it read-only.
  void SetWrites(std::optional<TableWrites> writes) { writes_ = std::move(writes); }
  bool ReadOnly() const;
  // From now on every insert, edit and delete raises AppError(reason); the
  // data sources are told, so their controls stop taking input.
  void RefuseWrites(std::string reason);
  // The reason given to RefuseWrites; empty while writes are allowed.
  const std::string& Refusal() const { return refusal_; }
  // Makes this query a detail: its parameters take the values of the
  // master's fields of the same names, and it is reloaded whenever the
  // master's current row changes (lazily, when next used).
  void SetMasterSource(DataSource* master);

  // --- parameters; one without a value is bound as NULL
  void SetParam(const std::string& name, Value value) { params_[name] = std::move(value); }

  // --- reading in parts
  // From the next Open on, Open reads only the first `firstRows` rows (0:
  // every row) and keeps its statement for the rest, which ReadMore reads a
  // part at a time. Whatever needs every row reads the rest first: counting
  // them, moving past the last row read, Locate, every insert, edit, delete
  // and write, and any other use of the connection (Connection::Db). Refresh
  // and a detail's reload read every row at once. A failure while reading
  // the rest closes the query and raises.
  void ReadInParts(int firstRows) { firstPart_ = firstRows; }
  // Whether every row has been read (also while inactive).
  bool AllRead() const { return !unread_; }
  // The rows held so far, reading no more.
  int RowsHeld();
  // Reads up to `rows` more rows and tells the data sources RowsAppended;
  // the last part says so also when it brought no row. False once every row
  // has been read.
  bool ReadMore(int rows);
  // Reads every row not read yet.
  void ReadRest();

  // --- life cycle
  void Open();
  void Close();
  bool Active();
  // Reads the rows again with the current parameters, keeping the position.
  void Refresh();
  // Runs the SQL text as a statement that returns no rows.
  void ExecSQL();
  // Rows the database holds that the query has not read, such as those a long
  // run added, without reading the others again: `rows` (bound, not yet
  // stepped, on this query's connection) gives them with the query's own
  // columns; each is read as a reload reads it and put after every row held
  // that `before` does not put after it. The current row stays the same row.
  // An edit in progress is finished first, as Refresh finishes it.
  using RowOrder = std::function<bool(const std::vector<Value>& a, const std::vector<Value>& b)>;
  void AddReadRows(sqlite::Statement& rows, const RowOrder& before);

  // --- fields
  // A field that exists before the query is opened and keeps its address.
  Field& DeclareField(const std::string& name);
  // nullptr when there is none. While open only the result's fields count;
  // while closed, the fields declared so far.
  Field* FindField(std::string_view name);
  Field& FieldByName(std::string_view name);  // raises when there is none
  const std::vector<Field*>& Fields();

  // --- navigation
  int RecordCount();
  int RecNo();  // 0-based; -1 when there is no row
  bool Eof();   // empty, or moved past the last row
  bool Bof();
  void First();
  void Next();
  void Prior();
  void Last();
  void MoveTo(int recNo);
  // Makes the first row whose field equals `value` exactly the current row.
  bool Locate(std::string_view fieldName, const Value& value);
  // The same for a text field already found and a text as it stands: for
  // the many searches of one run.
  bool LocateText(const Field& field, std::string_view text);

  // --- editing
  State GetState() const { return state_; }
  bool Editing() const { return state_ == State::Edit || state_ == State::Insert; }
  // Whether a field of the row being edited or inserted was set since the
  // edit began. Values the after-insert event stamps on a new row do not
  // count: a new row nobody filled in is not modified.
  bool Modified() const { return modified_; }
  // Insert and Append start a new row; when the after-insert event raises,
  // the new row is dropped again and the error passed on.
  void Insert();
  void Append();
  void Edit();
  void Post();
  // Posts a new row that is to be written only if the table holds no row
  // with the same value in `column` by then (another program may have added
  // it meanwhile); ApplyUpdates then counts it as present instead of writing it.
  void PostUnlessPresent(const std::string& column);
  void Cancel();
  void Delete();
  // Finishes an edit in progress: posts it when modified, else cancels it.
  // True when it posted.
  bool CheckBrowseMode();

  // The value shown for row `recNo`: the edited value on the row being
  // edited. A row past those read so far reads the rest first.
  const Value& RowValue(int recNo, int fieldIndex);
  // The current row's value as it was before the edit in progress; NULL
  // for a row being inserted.
  const Value& PostedValue(int fieldIndex);

  // --- notifications of data sources
  void DisableControls();
  // Resuming tells the data sources once what they missed: that the rows
  // were reloaded when rows came or went meanwhile, else that the values of
  // a few rows changed, each by its position, else that any row's values may
  // have changed (the current row moved, say); nothing when nothing happened.
  void EnableControls();

  // --- events
  std::function<void(Query&)> AfterOpen;
  // Called now and then with the number of rows read so far (the rows held
  // stay as they were until the read ends), so that a window can show it.
  std::function<void(std::int64_t rowsRead)> WhileReading;
  std::function<void(Query&)> AfterInsert;
  // Called before a post changes anything: raising refuses the post, and
  // the row stays in editing with what the user gave it.
  std::function<void(Query&)> BeforePost;
  std::function<void(Query&)> AfterPost;
  std::function<void(Query&)> AfterDelete;
  std::function<void(Query&)> BeforeScroll;
  std::function<void(Query&)> OnCalcFields;
  // A new value for the table's fresh-key column (see TableWrites).
  std::function<Value(Query&)> FreshKey;

  // --- pending changes
  const std::vector<PendingChange>& PendingChanges() const { return pending_; }
  // The pending changes in readable form, for messages and tests.
  std::vector<std::string> PendingChangesText() const;
  struct ApplyResult {
    int applied = 0;
    int rejected = 0;        // statements the database refused; still pending
    int present = 0;         // new rows not written: the table held their value already
    std::string firstError;  // the database's reason for the first refusal
    // Why each update or delete that would have overwritten or lost another
    // program's work was refused, naming its row. Such a change is dropped
    // and its row shows what the database holds now.
    std::vector<std::string> overruled = {};
  };
  // Writes the pending changes not yet written, in order, inside a write
  // transaction, which it begins when none is open. A statement the database
  // refuses stays pending for the next apply; any other failure raises.
  // Written changes stay pending until the transaction commits; after a
  // rollback they are written again by the next apply.
  ApplyResult ApplyUpdates();

  // --- used by Transaction: how the transaction this query wrote in ended
  void Committed();
  void RolledBack();

  // --- used by Field and DataSource
  const Value& ActiveValue(int index);
  void SetActiveValue(Field& field, Value value);
  void AddSource(DataSource* source) { sources_.push_back(source); }
  void RemoveSource(DataSource* source);

 private:
  void Fresh();
  void CheckActive();
  // CheckActive, and every row read.
  void CheckComplete();
  void CheckWritable();
  void CheckNotRefused() const;
  // CheckBrowseMode; false when the row is still being edited: a post
  // refused because another program changed the row keeps its edit.
  bool LeaveEditing();
  void Notify(DataEvent event, Field* field = nullptr, int row = -1);
  void PostRow(const std::string& unlessPresent);
  // --- reading rows (query_reading.cpp)
  // A read's statement and what it knows of its columns, kept between parts.
  struct RowRead {
    sqlite::Statement* statement = nullptr;
    std::vector<std::optional<FieldKind>> declared;  // by column; none for an expression
    std::vector<std::string> names;
    std::vector<int> firstTypes;  // the type of each column's first value that is not NULL
  };
  // Reads the rows anew: the first `limit` of them, or all when `limit` is 0.
  void LoadRows(int limit = 0);
  RowRead BeginRead();
  // Reads up to `limit` rows into `rows` (every row when `limit` is 0),
  // telling WhileReading of them after the `held` read before; true when
  // the statement has no row left.
  bool ReadRows(RowRead& read, size_t limit, size_t held, std::vector<std::unique_ptr<Row>>& rows);
  // Gives the rows' values of the columns without declared kind their field's kind.
  void Normalize(const RowRead& read, std::vector<std::unique_ptr<Row>>& rows);
  void KeepForLater(RowRead read);
  // Ends the statement of a read in parts; the query keeps its rows.
  void EndRead();
  void DetermineFields(const RowRead& read);
  // Each field's kind: the declared one, else that of its column's first
  // value, which a later part may be the first to give (every value before
  // it being NULL, nothing read so far changes).
  void SettleKinds(const RowRead& read);
  void BindParams(sqlite::Statement& statement);
  void BeginInsert(int pos);
  void MoveCurrent(int recNo);
  void CalcRow(const Row& row);
  void IndexAdd(Row* row);
  void IndexRemove(Row* row);
  void DropIndexes() { indexes_.clear(); }
  // Makes `row` the current row; false, and no move, for nullptr.
  bool MoveTo(const Row* row);
  LocateIndex& IndexOf(int fieldIndex);
  void RecordPosted(Row& row, const std::vector<Value>& before, bool inserted,
                    const std::string& unlessPresent);
  void RecordDeleted(Row& row);
  // One write or read of a row: its SQL and the values it binds in order.
  struct Statement {
    std::string sql;
    std::vector<const Value*> bound;
  };
  enum class Outcome { Written, Rejected, Present, Overruled };
  // Rejected and Overruled say `why`.
  Outcome WriteChange(PendingChange& change, std::string& why);
  Outcome WriteInsert(const TableWrites& table, PendingChange& change);
  Outcome WriteUpdate(const TableWrites& table, PendingChange& change, std::string& why);
  Outcome WriteDelete(const TableWrites& table, PendingChange& change, std::string& why);
  void Run(const Statement& write);
  Statement InsertStatement(const TableWrites& table, const PendingChange& change) const;
  Statement UpdateStatement(const TableWrites& table, const PendingChange& change) const;
  std::string IdentityCondition(const TableWrites& table, const PendingChange& change,
                                std::vector<const Value*>& bound) const;
  void TakeGeneratedKey(const std::string& field, std::uint64_t rowId, std::int64_t key);
  void KeepKeyFresh(const TableWrites& table, PendingChange& change);
  Row* RowWithId(std::uint64_t rowId);
  // A value of a row held in memory, kept findable by Locate.
  void SetRowValue(Row& row, int fieldIndex, Value value);
  // --- rows as the database holds them now (query_stored_rows.cpp)
  using StoredValues = std::vector<std::pair<int, Value>>;  // field index, value
  // The table's columns of the change's row as the database holds them now, read
  // as a reload would read them; nullopt when the database holds the row no more.
  std::optional<StoredValues> StoredRow(const TableWrites& table, const PendingChange& change);
  std::string RowName(const TableWrites& table, const PendingChange& change) const;
  // Shows the stored values in the row held in memory, without moving.
  void ShowStored(std::uint64_t rowId, const StoredValues& stored);
  // An update of the row being posted that another program's change to the
  // same columns stopped: the row goes back into editing with the user's
  // values over what the database holds, so that posting it again writes them
  // over that program's and cancelling shows that program's. False for any
  // other row, which shows what the database holds.
  bool KeepRefusedEdit(const PendingChange& change);
  // `name now holds "value"` for each column both the change and another
  // program changed, joined with ", ".
  std::string TheirValues(const PendingChange& change, const StoredValues& stored) const;
  // Drops the row another program deleted, keeping the current row.
  void DropDeletedRow(std::uint64_t rowId);
  // Puts back a row whose delete was refused, keeping the current row.
  void PutBack(const PendingChange& change, const StoredValues& stored);
  Value NormalizedFor(const Field& field, Value value) const;
  int IndexOfField(std::string_view name) const;
  Field* FindDeclared(std::string_view name) const;
  void MasterChanged();

  std::string name_;
  std::string sql_;
  std::optional<TableWrites> writes_;
  std::string refusal_;
  Connection* connection_ = nullptr;
  Transaction* transaction_ = nullptr;
  std::map<std::string, Value> params_;
  std::unique_ptr<MasterLink> masterLink_;

  std::vector<std::unique_ptr<Field>> allFields_;  // every field ever made, stable
  std::vector<Field*> fields_;                     // the open result's fields, in order

  RowList rows_;
  std::uint64_t nextRowId_ = 1;
  int current_ = -1;
  bool bof_ = true;
  bool eof_ = true;
  State state_ = State::Inactive;
  bool modified_ = false;
  std::vector<Value> buffer_;  // the row being edited or inserted
  int posBeforeInsert_ = -1;
  std::uint64_t posting_ = 0;  // the row whose post is being written (AfterPost); 0 for none
  const Row* calcRow_ = nullptr;
  std::vector<std::unique_ptr<LocateIndex>> indexes_;  // by field index; built on first use
  int firstPart_ = 0;
  std::optional<RowRead> unread_;  // the read in parts whose rest is still to come

  std::vector<PendingChange> pending_;
  std::vector<DataSource*> sources_;
  int disableCount_ = 0;
  void Suppress(DataEvent event, int row);
  bool suppressed_ = false;       // something happened while suspended
  bool suppressedRows_ = false;   // rows came, went or were reloaded while suspended
  bool anyRowChanged_ = false;    // more than a few rows changed, or the current row moved
  std::vector<int> changedRows_;  // else the rows whose values changed
  bool stale_ = false;
  bool reloading_ = false;
};

// Suspends a query's notifications for a scope: its data sources are told
// once, however the scope is left.
class ControlsDisabled {
 public:
  explicit ControlsDisabled(Query& query) : query_(query) { query_.DisableControls(); }
  ~ControlsDisabled() { query_.EnableControls(); }
  ControlsDisabled(const ControlsDisabled&) = delete;
  ControlsDisabled& operator=(const ControlsDisabled&) = delete;

 private:
  Query& query_;
};

}  // namespace dataset
