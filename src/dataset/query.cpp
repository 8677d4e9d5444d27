/*
 * Keeps a query's result rows in memory and moves a current position over them, with edits made in
 * a separate buffer that Post writes into the row and records as a pending change. A master change
 * only marks the query stale, and nearly every public accessor calls Fresh first, so the reload
 * happens lazily on next use. Locate uses one LocateIndex per field, built on first use and kept
 * in step by IndexAdd and IndexRemove whenever a post, cancel or delete changes a row. Events go
 * to the attached data sources, or are gathered while controls are disabled and merged into one
 * notification by EnableControls.
 */
#include "dataset/query.h"

#include <algorithm>
#include <optional>

#include "common/scope_exit.h"
#include "dataset/bind_value.h"
#include "dataset/connection.h"
#include "dataset/master_link.h"
#include "platform/app_error.h"
#include "platform/ascii_case.h"
#include "platform/program_text.h"
#include "sqlite/database.h"

namespace dataset {

Query::Query(std::string name) : name_(std::move(name)) {}

// Any partial read ends first, then the transaction forgets this query and the master link goes,
// so its callback can no longer reach this object. Sources are told over a copy of sources_, since
// a source told to detach may remove itself through RemoveSource.
Query::~Query() {
  if (unread_) EndRead();
  if (transaction_) transaction_->Forget(*this);
  masterLink_.reset();
  for (DataSource* source : std::vector<DataSource*>(sources_)) source->SetDataSet(nullptr);
}

void Query::SetConnection(Connection* connection, Transaction* transaction) {
  // The old transaction forgets this query before the new one is set; rows already read are kept.
  if (transaction_) transaction_->Forget(*this);
  connection_ = connection;
  transaction_ = transaction;
}

bool Query::ReadOnly() const {
  return !writes_;
}

void Query::SetMasterSource(DataSource* master) {
  masterLink_.reset();
  // The callback captures this; masterLink_ is owned here and reset before the query dies.
  if (master) masterLink_ = std::make_unique<MasterLink>(*master, [this] { MasterChanged(); });
}

void Query::RemoveSource(DataSource* source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

// ---------------------------------------------------------------- life cycle

void Query::Fresh() {
  // Only a master change sets stale_; clearing it before LoadRows keeps accessors called during
  // the load from starting another reload.
  if (!stale_ || reloading_) return;
  stale_ = false;
  LoadRows();
  Notify(DataEvent::DataSetChanged);
  if (AfterOpen) AfterOpen(*this);
}

void Query::MasterChanged() {
  // An open edit that cannot be left (a refused post) keeps the current rows. Otherwise
  // DataSetChanged makes the sources read again, and that read reloads through Fresh.
  if (state_ == State::Inactive || stale_) return;  // nobody has looked since the last change
  if (!LeaveEditing()) return;
  stale_ = true;
  Notify(DataEvent::DataSetChanged);
}

bool Query::Active() {
  // Fresh lets a stale detail reload before its state is reported.
  Fresh();
  return state_ != State::Inactive;
}

void Query::CheckActive() {
  Fresh();
  if (state_ == State::Inactive)
    throw AppError(
        Formatted(Translated("dataset", "%1: Operation cannot be performed on an inactive dataset"),
                  {name_}));
}

void Query::CheckComplete() {
  CheckActive();
  ReadRest();
}

void Query::CheckWritable() {
  CheckComplete();
  CheckNotRefused();
  if (ReadOnly())
    throw AppError(
        Formatted(Translated("dataset", "%1: Cannot modify a read-only dataset"), {name_}));
}

void Query::RefuseWrites(std::string reason) {
  refusal_ = std::move(reason);
  Notify(DataEvent::StateChanged);
}

void Query::CheckNotRefused() const {
  if (!refusal_.empty()) throw AppError(refusal_);
}

void Query::Open() {
  // Opening an open query does nothing. state_ becomes Browse only after LoadRows, so a load that
  // throws leaves the query Inactive.
  if (state_ != State::Inactive) return;
  if (!connection_)
    throw AppError(Formatted(Translated("dataset", "%1: Database not assigned"), {name_}));
  transaction_->StartTransaction();
  LoadRows(firstPart_);
  state_ = State::Browse;
  stale_ = false;
  Notify(DataEvent::ActiveChanged);
  if (AfterOpen) AfterOpen(*this);
}

void Query::Close() {
  if (state_ == State::Inactive) return;
  // An edit in progress is cancelled, not posted. Setting each field's index_ to -1 lets FindField
  // still find declared fields while closed.
  if (state_ != State::Browse) Cancel();
  if (unread_) EndRead();
  DropIndexes();
  rows_.Clear();
  fields_.clear();
  for (auto& field : allFields_) field->index_ = -1;
  current_ = -1;
  bof_ = eof_ = true;
  stale_ = false;
  state_ = State::Inactive;
  Notify(DataEvent::ActiveChanged);
}

void Query::Refresh() {
  // When a refused post keeps the row in editing, Refresh returns without reloading.
  if (!LeaveEditing()) return;
  CheckActive();
  LoadRows();
  Notify(DataEvent::DataSetChanged);
}

void Query::ExecSQL() {
  if (!connection_)
    throw AppError(Formatted(Translated("dataset", "%1: Database not assigned"), {name_}));
  transaction_->StartTransaction();
  // Any partial read is finished before the connection runs another statement.
  connection_->FinishUnfinishedRead();
  connection_->Db().Exec(sql_);
}

void Query::BindParams(sqlite::Statement& statement) {
  // SQLite numbers parameters from 1, and each name carries its prefix, which substr(1) drops:
  // ":custId" binds params_["custId"]. When the master is open, its field of that name takes
  // precedence over params_; with neither, NULL is bound.
  for (int i = 1; i <= statement.ParameterCount(); ++i) {
    const std::string name = statement.ParameterName(i).substr(1);
    Value value = kNull;
    if (auto it = params_.find(name); it != params_.end()) value = it->second;
    if (Query* master = masterLink_ ? masterLink_->MasterQuery() : nullptr) {
      if (master->state_ != State::Inactive)
        if (Field* source = master->FindField(name)) value = source->GetValue();
    }
    BindValue(statement, i, value);
  }
}

// -------------------------------------------------------------------- fields

Field* Query::FindDeclared(std::string_view name) const {
  // Example: with fields "ID" and "Id", looking up "Id" returns the second, because an exact match
  // wins over a case-insensitive one.
  for (const auto& field : allFields_)  // callers nearly always spell names exactly
    if (field->name_ == name) return field.get();
  for (const auto& field : allFields_)
    if (platform::EqualsIgnoringAsciiCase(field->name_, name)) return field.get();
  return nullptr;
}

Field& Query::DeclareField(const std::string& name) {
  // A name that matches an existing field, ignoring case, returns that field instead of a
  // duplicate; unique_ptr keeps each address stable as the vector grows.
  if (Field* existing = FindDeclared(name)) return *existing;
  allFields_.push_back(std::make_unique<Field>(*this, name));
  return *allFields_.back();
}

Field* Query::FindField(std::string_view name) {
  Fresh();
  Field* field = FindDeclared(name);
  // While open, a declared field counts only if it is in the result (index_ >= 0); while closed,
  // every declared field counts.
  const bool inResult = field && field->index_ >= 0;
  return inResult || (field && state_ == State::Inactive) ? field : nullptr;
}

Field& Query::FieldByName(std::string_view name) {
  Field* field = FindField(name);
  if (!field)
    throw AppError(Formatted(Translated("dataset", "%1: Field not found : \"%2\""), {name_, name}));
  return *field;
}

const std::vector<Field*>& Query::Fields() {
  Fresh();
  return fields_;
}

int Query::IndexOfField(std::string_view name) const {
  // Only the open result's fields are searched, ignoring case, and Fresh is not called.
  for (const Field* field : fields_)
    if (platform::EqualsIgnoringAsciiCase(field->name_, name)) return field->index_;
  return -1;
}

const Value& Query::ActiveValue(int index) {
  Fresh();
  // Precedence: the row being calculated, then the edit buffer, then the current row. A negative
  // index or no current row gives NULL.
  if (index < 0) return kNull;
  if (calcRow_) return calcRow_->values[size_t(index)];
  if (Editing()) return buffer_[size_t(index)];
  if (current_ < 0) return kNull;
  return rows_.At(current_).values[size_t(index)];
}

void Query::SetActiveValue(Field& field, Value value) {
  Fresh();
  if (!Editing())
    throw AppError(
        Formatted(Translated("dataset", "%1: Dataset not in edit or insert mode"), {name_}));
  if (field.index_ < 0)
    throw AppError(
        Formatted(Translated("dataset", "%1: Field not found : \"%2\""), {name_, field.name_}));
  // The value is converted to the field's kind first. An equal value returns early, so Modified
  // stays false and no source is told. Calculated fields are recomputed before the sources hear of
  // the change.
  Value normalized = NormalizedFor(field, std::move(value));
  if (buffer_[size_t(field.index_)] == normalized) return;
  buffer_[size_t(field.index_)] = std::move(normalized);
  modified_ = true;
  if (OnCalcFields) OnCalcFields(*this);
  Notify(DataEvent::RecordChanged, &field, current_);
}

const Value& Query::RowValue(int recNo, int fieldIndex) {
  Fresh();
  // A position beyond the rows held reads the rest before indexing.
  if (recNo >= rows_.Size()) ReadRest();
  if (Editing() && recNo == current_) return buffer_[size_t(fieldIndex)];
  return rows_.At(recNo).values[size_t(fieldIndex)];
}

const Value& Query::PostedValue(int fieldIndex) {
  Fresh();
  if (current_ < 0 || fieldIndex < 0 || state_ == State::Insert) return kNull;
  return rows_.At(current_).values[size_t(fieldIndex)];
}

void Query::CalcRow(const Row& row) {
  // During OnCalcFields, ActiveValue reads this row. calcRow_ is cleared on both the normal and
  // the throwing path, so it never outlives the call.
  calcRow_ = &row;
  try {
    OnCalcFields(*this);
  } catch (...) {
    calcRow_ = nullptr;
    throw;
  }
  calcRow_ = nullptr;
}

// ---------------------------------------------------------------- navigation

int Query::RecordCount() {
  Fresh();
  // A count must include the unread rows, so the rest is read first.
  ReadRest();
  return rows_.Size();
}

int Query::RecNo() {
  Fresh();
  return current_;
}

bool Query::Eof() {
  Fresh();
  return eof_;
}

bool Query::Bof() {
  Fresh();
  return bof_;
}

void Query::MoveCurrent(int recNo) {
  // BeforeScroll and Scrolled fire only when the position actually changes.
  if (recNo == current_) return;
  if (BeforeScroll) BeforeScroll(*this);
  current_ = recNo;
  Notify(DataEvent::Scrolled, nullptr, current_);
}

void Query::First() {
  CheckActive();
  if (!LeaveEditing()) return;
  if (!rows_.Empty()) MoveCurrent(0);
  // bof_ is set even for an empty set; eof_ only then.
  bof_ = true;
  eof_ = rows_.Empty();
}

void Query::Next() {
  CheckActive();
  if (!LeaveEditing()) return;
  // The rest is read only when the current row is the last one held. Example: 3 rows, all read,
  // current 2: Next sets eof_ and stays on 2.
  if (current_ + 1 >= rows_.Size()) ReadRest();
  if (current_ + 1 < rows_.Size()) {
    MoveCurrent(current_ + 1);
    bof_ = false;
  } else {
    eof_ = true;
  }
}

void Query::Prior() {
  CheckActive();
  if (!LeaveEditing()) return;
  if (current_ > 0) {
    MoveCurrent(current_ - 1);
    eof_ = false;
  } else {
    bof_ = true;
  }
}

void Query::Last() {
  // CheckComplete makes the last row held the real last row.
  CheckComplete();
  if (!LeaveEditing()) return;
  if (!rows_.Empty()) MoveCurrent(rows_.Size() - 1);
  bof_ = rows_.Empty();
  eof_ = rows_.Empty();
}

void Query::MoveTo(int recNo) {
  CheckActive();
  if (!LeaveEditing()) return;
  if (recNo >= rows_.Size()) ReadRest();
  // An out-of-range position is ignored without raising.
  if (recNo < 0 || recNo >= rows_.Size()) return;
  MoveCurrent(recNo);
  bof_ = eof_ = false;
}

LocateIndex& Query::IndexOf(int fieldIndex) {
  // Slots up to fieldIndex are created empty: fieldIndex 3 with one slot grows the vector to 4. An
  // index is filled from all rows once; afterwards IndexAdd and IndexRemove maintain it.
  if (size_t(fieldIndex) >= indexes_.size()) indexes_.resize(size_t(fieldIndex) + 1);
  std::unique_ptr<LocateIndex>& index = indexes_[size_t(fieldIndex)];
  if (index) return *index;
  index = std::make_unique<LocateIndex>(rows_);
  index->Reserve(size_t(rows_.Size()));
  rows_.ForEach([&](Row& row) { index->Add(row.values[size_t(fieldIndex)], &row); });
  return *index;
}

void Query::IndexAdd(Row* row) {
  // Slot position equals field index, so each index is keyed by that field's value in the row.
  for (size_t field = 0; field < indexes_.size(); ++field)
    if (indexes_[field]) indexes_[field]->Add(row->values[field], row);
}

void Query::IndexRemove(Row* row) {
  for (size_t field = 0; field < indexes_.size(); ++field)
    if (indexes_[field]) indexes_[field]->Remove(row->values[field], row);
}

bool Query::Locate(std::string_view fieldName, const Value& value) {
  CheckComplete();
  Field& field = FieldByName(fieldName);
  // The edit is finished before searching, so the index holds posted values.
  CheckBrowseMode();
  // True for a text field with a non-integer value, or a non-text field with an integer value. Any
  // other pairing goes through NormalizedFor, so the key has the field's kind.
  const bool sameKind =
      (field.kind_ == FieldKind::Text) != std::holds_alternative<std::int64_t>(value);
  Value converted;
  if (!sameKind) {
    try {
      converted = NormalizedFor(field, value);
    } catch (const AppError&) {
      return false;  // a text that is no number matches no integer
    }
  }
  const Value& wanted = sameKind ? value : converted;
  return MoveTo(IndexOf(field.index_).First(wanted));
}

bool Query::LocateText(const Field& field, std::string_view text) {
  CheckComplete();
  // The field must belong to this query and be in the open result. The name lookup and the
  // conversion are both skipped.
  if (&field.owner_ != this || field.index_ < 0)
    throw AppError(
        Formatted(Translated("dataset", "%1: Field not found : \"%2\""), {name_, field.name_}));
  CheckBrowseMode();
  return MoveTo(IndexOf(field.index_).FirstWithText(text));
}

bool Query::MoveTo(const Row* first) {
  if (!first) return false;
  // PositionOf maps the found row back to its position.
  MoveCurrent(rows_.PositionOf(*first));
  bof_ = eof_ = false;
  return true;
}

// ------------------------------------------------------------------- editing

bool Query::CheckBrowseMode() {
  if (!Editing()) return false;
  // An unmodified edit is cancelled, so an untouched new row disappears.
  if (!modified_) {
    Cancel();
    return false;
  }
  Post();
  return true;
}

bool Query::LeaveEditing() {
  CheckBrowseMode();
  return !Editing();
}

void Query::BeginInsert(int pos) {
  CheckWritable();
  if (!LeaveEditing()) return;
  if (BeforeScroll) BeforeScroll(*this);
  posBeforeInsert_ = current_;
  // The new row enters rows_ at once with empty values and a fresh id; buffer_ collects what is
  // typed until Post copies it in. posBeforeInsert_ lets Cancel return to where the user was.
  rows_.Insert(pos, std::make_unique<Row>(Row{nextRowId_++, std::vector<Value>(fields_.size())}));
  current_ = pos;
  bof_ = eof_ = false;
  buffer_.assign(fields_.size(), kNull);
  state_ = State::Insert;
  modified_ = false;
  Notify(DataEvent::RowInserted, nullptr, pos);
  Notify(DataEvent::StateChanged);
  if (!AfterInsert) return;
  try {
    AfterInsert(*this);
  } catch (...) {
    Cancel();
    throw;
  }
  modified_ = false;  // what the event stamped is not the caller's change
}

void Query::Insert() {
  CheckActive();
  // With no rows (current_ -1), the insert goes at position 0.
  BeginInsert(std::max(current_, 0));
}

void Query::Append() {
  // Reading every row first makes rows_.Size() the true end.
  CheckComplete();
  BeginInsert(rows_.Size());
}

void Query::Edit() {
  CheckWritable();
  if (Editing()) return;
  // Editing an empty set starts an append instead.
  if (rows_.Empty()) {
    Append();
    return;
  }
  buffer_ = rows_.At(current_).values;
  state_ = State::Edit;
  modified_ = false;
  Notify(DataEvent::StateChanged);
}

void Query::Post() {
  PostRow({});
}

void Query::PostUnlessPresent(const std::string& column) {
  // This is valid only for a new row, and only for a column of the open result.
  if (state_ != State::Insert)
    throw AppError(Formatted(Translated("dataset", "%1: Dataset not in insert mode"), {name_}));
  if (IndexOfField(column) < 0)
    throw AppError(
        Formatted(Translated("dataset", "%1: Field not found : \"%2\""), {name_, column}));
  PostRow(column);
}

void Query::PostRow(const std::string& unlessPresent) {
  CheckActive();
  if (!Editing())
    throw AppError(
        Formatted(Translated("dataset", "%1: Dataset not in edit or insert mode"), {name_}));
  CheckNotRefused();
  // BeforePost runs before anything changes, so a throw leaves the edit intact.
  if (BeforePost) BeforePost(*this);
  Row& row = rows_.At(current_);
  const bool inserted = state_ == State::Insert;
  std::vector<Value> before = row.values;
  // An edited row leaves the indexes under its old values and rejoins under its new ones; a new
  // row was never indexed. before keeps the old values for the pending change.
  if (!inserted) IndexRemove(&row);
  row.values = std::move(buffer_);
  buffer_.clear();
  IndexAdd(&row);
  state_ = State::Browse;
  modified_ = false;
  RecordPosted(row, before, inserted, unlessPresent);
  Notify(DataEvent::StateChanged);
  Notify(DataEvent::RowsChanged, nullptr, current_);
  if (!AfterPost) return;
  // posting_ names the row only while AfterPost runs; ScopeExit resets it even if AfterPost
  // throws.
  posting_ = row.id;
  const ScopeExit posted([this] { posting_ = 0; });
  AfterPost(*this);
}

void Query::Cancel() {
  if (!Editing()) return;
  const bool inserted = state_ == State::Insert;
  const int row = current_;
  if (inserted) {
    IndexRemove(&rows_.At(current_));
    rows_.Erase(current_);
    // Example: 4 rows, current 1, insert at 1, cancel: the new row goes and current returns to 1.
    // posBeforeInsert_ of -1 clamps to 0.
    current_ = rows_.Empty() ? -1 : std::clamp(posBeforeInsert_, 0, rows_.Size() - 1);
    eof_ = rows_.Empty();
  }
  buffer_.clear();
  state_ = State::Browse;
  modified_ = false;
  if (inserted) Notify(DataEvent::RowRemoved, nullptr, row);
  Notify(DataEvent::StateChanged);
  // After an insert the row is gone, so sources get Scrolled; after an edit, RowsChanged redraws
  // the posted values.
  Notify(inserted ? DataEvent::Scrolled : DataEvent::RowsChanged, nullptr, current_);
}

void Query::Delete() {
  CheckWritable();
  if (state_ == State::Insert) {
    // Deleting a new row only cancels it, and nothing is recorded.
    Cancel();
    return;
  }
  Cancel();
  if (rows_.Empty())
    throw AppError(Formatted(
        Translated("dataset", "%1: Cannot perform this operation on an empty dataset"), {name_}));
  // RecordDeleted and IndexRemove read the row before it is erased. The position is kept, or moves
  // to the new last row: deleting row 2 of 3 leaves current 1.
  if (BeforeScroll) BeforeScroll(*this);
  Row& row = rows_.At(current_);
  const int removed = current_;
  IndexRemove(&row);
  RecordDeleted(row);
  rows_.Erase(current_);
  current_ = rows_.Empty() ? -1 : std::min(current_, rows_.Size() - 1);
  eof_ = rows_.Empty();
  Notify(DataEvent::RowRemoved, nullptr, removed);
  Notify(DataEvent::Scrolled, nullptr, current_);
  if (AfterDelete) AfterDelete(*this);
}

// ------------------------------------------------------------ notifications

void Query::Notify(DataEvent event, Field* field, int row) {
  // While disabled, the event is only tallied by Suppress.
  if (disableCount_ > 0) {
    Suppress(event, row);
    return;
  }
  // Indexing, not iterators: a source may detach itself while being told.
  for (size_t i = 0; i < sources_.size(); ++i) sources_[i]->Notify(event, field, row);
}

void Query::DisableControls() {
  ++disableCount_;
}

// A few rows whose values changed are told one by one; anything more (a
// move, a row that came or went) as a change of every row or a reload.
void Query::Suppress(DataEvent event, int row) {
  constexpr size_t kRowsToldOneByOne = 8;
  // StateChanged marks that something happened without adding rows. A ninth distinct changed row,
  // or a change with no row, turns the tally into anyRowChanged_.
  suppressed_ = true;
  suppressedRows_ = suppressedRows_ || event == DataEvent::ActiveChanged ||
                    event == DataEvent::DataSetChanged || event == DataEvent::RowInserted ||
                    event == DataEvent::RowRemoved || event == DataEvent::RowsAppended;
  const bool oneRow =
      row >= 0 && (event == DataEvent::RowsChanged || event == DataEvent::RecordChanged);
  if (event == DataEvent::StateChanged || anyRowChanged_) return;
  if (!oneRow || changedRows_.size() == kRowsToldOneByOne) {
    anyRowChanged_ = true;
    changedRows_.clear();
  } else if (std::find(changedRows_.begin(), changedRows_.end(), row) == changedRows_.end()) {
    changedRows_.push_back(row);
  }
}

void Query::EnableControls() {
  // A call without a matching DisableControls is ignored, and only the outermost one notifies. The
  // tally is reset before notifying, so a handler that disables again starts clean. When only
  // state changes were missed, sources get a RowsChanged for every row.
  if (disableCount_ == 0 || --disableCount_ > 0) return;
  const bool told = suppressed_, rows = suppressedRows_, any = anyRowChanged_ || rows;
  const std::vector<int> changed = std::move(changedRows_);
  suppressed_ = suppressedRows_ = anyRowChanged_ = false;
  changedRows_.clear();
  if (!told) return;
  if (any || changed.empty())
    return Notify(rows ? DataEvent::DataSetChanged : DataEvent::RowsChanged);
  for (const int row : changed) Notify(DataEvent::RowsChanged, nullptr, row);
}

}  // namespace dataset
