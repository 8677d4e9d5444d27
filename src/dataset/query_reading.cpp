// Reading a query's rows: all at once, or a first part and the rest later.
#include <algorithm>
#include <limits>
#include <optional>

#include "common/scope_exit.h"
#include "dataset/connection.h"
#include "dataset/query.h"
#include "platform/ascii_case.h"
#include "sqlite/database.h"

namespace dataset {

namespace {

// A column's field kind where its declared type gives it; none for an
// expression, whose kind its first value decides.
std::optional<FieldKind> DeclaredKind(const std::string& declType) {
  // An empty declared type, as an expression column has, gives no kind. Any other declared type
  // whose lowercase text contains "int", such as "BIGINT", is Integer; every other one, such as
  // "varchar" or "real", is Text.
  const std::string declared = platform::AsciiLowered(declType);
  if (declared.empty()) return std::nullopt;
  return declared.find("int") != std::string::npos ? FieldKind::Integer : FieldKind::Text;
}

// A column of the statement's row that is not NULL, in the form of its
// declared kind; an empty text in an integer column is NULL.
Value ColumnValue(sqlite::Statement& statement, int column, int type, std::optional<FieldKind> kind,
                  const std::string& name) {
  // An integer read into a Text column becomes its decimal text, e.g. 42 becomes "42". In an
  // Integer column, or one with no declared kind, it stays a number.
  if (type == SQLITE_INTEGER) {
    const std::int64_t number = statement.ColumnInteger(column);
    if (kind == FieldKind::Text) return std::to_string(number);
    return number;
  }
  // Every other storage class is read as text. An Integer column turns that text into a number,
  // and the column's name goes along to IntegerOfText.
  if (kind == FieldKind::Integer) {
    const std::string text = statement.ColumnText(column);
    if (text.empty()) return Value{};
    return IntegerOfText(text, name);
  }
  return statement.ColumnText(column);
}

}  // namespace

void Query::LoadRows(int limit) {
  reloading_ = true;
  const ScopeExit reloaded([this] { reloading_ = false; });
  // The cached statement is still stepped partway through an earlier partial read, so it is
  // rewound before reading from the first row again.
  if (unread_) EndRead();  // read anew from the start

  // The current row is kept by its number and clamped to the new size. With current 10 and 5 rows
  // read, row 4 becomes current; -1 counts as 0.
  const int keepRecNo = std::max(current_, 0);
  RowRead read = BeginRead();
  bool kept = false;
  // Until the read is handed to KeepForLater, any exit rewinds the statement, including an
  // exception from a refused value. A kept read must stay where it stopped, so ReadMore can carry
  // on from there.
  const ScopeExit reset([&] {  // also when a value is refused
    if (!kept) read.statement->Reset();
  });
  std::vector<std::unique_ptr<Row>> rows;
  rows.reserve(limit > 0 ? size_t(limit) : size_t(rows_.Size()));
  // size_t(0) means no limit to ReadRows, so a limit of 0 reads every row; held is 0 because no
  // rows are counted yet.
  const bool done = ReadRows(read, size_t(limit), 0, rows);
  // Runs after ReadRows, because SettleKinds needs the first value types that ReadRows records.
  DetermineFields(read);
  Normalize(read, rows);
  // When rows remain, the read lock is not released here; ReadMore releases it once the last part
  // is read.
  if (done) {
    read.statement->Reset();
    transaction_->ReleaseReadLock();
  } else {
    KeepForLater(std::move(read));
    kept = true;
  }
  // Assign replaces every row, so the indexes built over the old rows are dropped first.
  DropIndexes();
  rows_.Assign(std::move(rows));
  current_ = rows_.Empty() ? -1 : std::min(keepRecNo, rows_.Size() - 1);
  bof_ = true;
  eof_ = rows_.Empty();
  if (OnCalcFields) rows_.ForEach([this](const Row& row) { CalcRow(row); });
}

// firstTypes starts as SQLITE_NULL for every column, meaning no non-NULL value has been seen yet.
Query::RowRead Query::BeginRead() {
  RowRead read;
  read.statement = &connection_->Cached(sql_);
  BindParams(*read.statement);
  const auto columns = size_t(read.statement->ColumnCount());
  read.declared.resize(columns);
  read.names.resize(columns);
  read.firstTypes.assign(columns, SQLITE_NULL);
  for (size_t c = 0; c < columns; ++c) {
    read.declared[c] = DeclaredKind(read.statement->ColumnDeclType(int(c)));
    read.names[c] = read.statement->ColumnName(int(c));
  }
  return read;
}

// Columns of a declared kind take their field's form as they are read, in
// one pass; the others are brought to the kind of their first value after.
bool Query::ReadRows(RowRead& read, size_t limit, size_t held,
                     std::vector<std::unique_ptr<Row>>& rows) {
  // WhileReading hears the total count, including rows already held. With 2048 held, it is called
  // at 3072 after 1024 new rows.
  constexpr size_t kRowsBetweenCalls = 1024;
  sqlite::Statement& statement = *read.statement;
  const size_t columns = read.names.size();
  // Returns true only when Step finds no further row. Reaching the limit returns false even when
  // no rows remain, and then the next ReadMore reads nothing and finishes.
  for (size_t count = 0; limit == 0 || count < limit; ++count) {
    if (!statement.Step()) return true;
    auto row = std::make_unique<Row>(Row{nextRowId_++, std::vector<Value>(columns)});
    for (size_t c = 0; c < columns; ++c) {
      const int type = statement.ColumnType(int(c));
      // A NULL leaves the default null Value and does not count as a column's first value.
      if (type == SQLITE_NULL) continue;
      if (read.firstTypes[c] == SQLITE_NULL) read.firstTypes[c] = type;
      row->values[c] = ColumnValue(statement, int(c), type, read.declared[c], read.names[c]);
    }
    rows.push_back(std::move(row));
    if (WhileReading && rows.size() % kRowsBetweenCalls == 0)
      WhileReading(std::int64_t(held + rows.size()));
  }
  return false;
}

void Query::DetermineFields(const RowRead& read) {
  // Fields that are not columns of this result lose their index, and DeclareField supplies a Field
  // for each column name.
  for (auto& field : allFields_) field->index_ = -1;
  fields_.clear();
  for (size_t c = 0; c < read.names.size(); ++c) {
    Field* field = &DeclareField(read.names[c]);
    field->index_ = int(c);
    fields_.push_back(field);
  }
  SettleKinds(read);
}

// A declared kind wins. Otherwise the first non-NULL value decides, and a column with only NULLs
// so far is Text. Calling this again after a later part is read cannot clash with earlier rows,
// because a column whose kind was still open held only NULLs.
void Query::SettleKinds(const RowRead& read) {
  for (Field* field : fields_) {
    const size_t c = size_t(field->index_);
    field->kind_ = read.declared[c]                       ? *read.declared[c]
                   : read.firstTypes[c] == SQLITE_INTEGER ? FieldKind::Integer
                                                          : FieldKind::Text;
  }
}

void Query::Normalize(const RowRead& read, std::vector<std::unique_ptr<Row>>& rows) {
  for (Field* field : fields_) {
    const auto c = size_t(field->index_);
    // Declared columns were converted as they were read in ColumnValue.
    if (read.declared[c]) continue;
    for (auto& row : rows) row->values[c] = NormalizedFor(*field, std::move(row->values[c]));
  }
}

// Null passes through unchanged. A Text field turns numbers into text; an Integer field turns an
// empty text into kNull and any other text into a number.
Value Query::NormalizedFor(const Field& field, Value value) const {
  if (field.kind_ == FieldKind::Text) {
    if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
    return value;
  }
  if (const auto* text = std::get_if<std::string>(&value)) {
    if (text->empty()) return kNull;
    return IntegerOfText(*text, field.name_);
  }
  return value;
}

// ------------------------------------------------------------ in parts

void Query::KeepForLater(RowRead read) {
  unread_ = std::move(read);
  // The connection is given the open statement, plus ways to read the rest of it or to close this
  // query.
  connection_->SetUnfinishedRead(
      unread_->statement, [this] { ReadRest(); }, [this] { Close(); });
}

void Query::EndRead() {
  connection_->ForgetUnfinishedRead();
  unread_->statement->Reset();
  unread_.reset();
}

int Query::RowsHeld() {
  Fresh();
  return rows_.Size();
}

bool Query::ReadMore(int rows) {
  // With no partial read pending there is nothing to read. A request below 1 still reads one row,
  // since 0 would mean no limit.
  if (!unread_) return false;
  std::vector<std::unique_ptr<Row>> part;
  bool done = false;
  try {
    done = ReadRows(*unread_, size_t(std::max(rows, 1)), size_t(rows_.Size()), part);
    SettleKinds(*unread_);
    Normalize(*unread_, part);
  } catch (...) {
    Close();  // the rows without the rest are not the table
    transaction_->ReleaseReadLock();
    throw;
  }
  if (done) {
    EndRead();
    transaction_->ReleaseReadLock();
  }
  // first is the position of the first appended row, which the RowsAppended event reports.
  const int first = rows_.Size();
  for (auto& row : part) {
    IndexAdd(row.get());
    if (OnCalcFields) CalcRow(*row);
  }
  rows_.Append(std::move(part));
  // The event is also sent when the read ends with no new rows, so listeners learn that reading
  // has finished.
  if (done || rows_.Size() > first) Notify(DataEvent::RowsAppended, nullptr, first);
  return !done;
}

void Query::ReadRest() {
  // int's maximum as the limit reads every remaining row in one part.
  ReadMore(std::numeric_limits<int>::max());
}

}  // namespace dataset
