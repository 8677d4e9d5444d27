/*
 * Holds one connection, one long transaction and the queries on it, and routes every posted edit
 * back into the database file. The constructor sets the busy timeout, defines the queries, binds
 * their event handlers and opens the connection with a transaction; the destructor commits and
 * closes. Posts, inserts and deletes reach UpdateAll, which applies pending changes, commits while
 * keeping the transaction, and for Items reports the changed rows to itemsListener. Integer keys
 * come from the counter table through Ophoog, text keys from the clock. The state that handlers
 * share is signFoundInFile_, unwrittenPosts_ and mHighSerial_Lkup.
 */
#include "data/datamodule.h"

#include <algorithm>

#include "common/ZL_Conversie.h"
#include "common/dialogs.h"
#include "common/globals.h"
#include "common/integer_text.h"
#include "platform/app_error.h"
#include "platform/program_text.h"

using dataset::Query;

namespace {

const std::string kFailedUpdate = LV_TEXT("data", "Failde to update the table");
const std::string kFailedCommand = LV_TEXT("data", "Something went wrong executing a sql command");

}  // namespace

TDatModMain::TDatModMain(const std::string& aDataBaseFile, const AppContext& aContext,
                         std::chrono::milliseconds aLockWait)
    : SQLQryItemsitm_HebrSign(SQLQryItems.DeclareField("itm_HebrSign")),
      SQLQryItemsitm_PhoneticSign(SQLQryItems.DeclareField("itm_PhoneticSign")),
      dataBaseFile_(aDataBaseFile),
      exeDir_(aContext.paths.exeDir),
      dialogs_(aContext.dialogs),
      keyClock_(aContext.clock) {
  // Set before DataModuleCreate opens the connection, so it applies from the first access to the
  // file.
  SQLite3Con.SetBusyTimeout(aLockWait);
  DefineQueries();
  BindHandlers();
  // A failure to open is shown to the user and not thrown, so the constructor still finishes with
  // a module whose connection may not be open.
  try {
    DataModuleCreate();
  } catch (const std::exception& error) {
    dialogs_.ShowErrorReport(error.what());
  }
}

TDatModMain::~TDatModMain() {
  DataModuleDestroy();
}

void TDatModMain::BindHandlers() {
  // Turns a member handler into the callable that query events take, bound to this module.
  auto bind = [this](void (TDatModMain::*handler)(Query&)) {
    return [this, handler](Query& query) { (this->*handler)(query); };
  };
  // Must be bound before DataModuleCreate calls Open, since it gives the connection the file name;
  // the constructor calls BindHandlers first.
  SQLite3Con.BeforeConnect = [this](dataset::Connection& c) { SQLite3ConBeforeConnect(c); };

  SQLQrySleutels.AfterPost = bind(&TDatModMain::SQLQrySleutelsAfterPost);
  SQLQrySubjects.AfterInsert = bind(&TDatModMain::SQLQrySubjectsAfterInsert);
  SQLQrySubjects.AfterPost = bind(&TDatModMain::SQLQrySubjectsAfterPost);
  // Deleting a subject or an item only writes; unlike their after-post handlers, it neither
  // refreshes the subject list nor re-reads Items.
  SQLQrySubjects.AfterDelete = bind(&TDatModMain::SQLQryAfterPost);
  SQLQryLookUps.AfterInsert = bind(&TDatModMain::SQLQryLookUpsAfterInsert);
  SQLQryLookUps.AfterPost = bind(&TDatModMain::SQLQryLookUpsAfterPost);
  SQLQryLookUps.BeforeScroll = bind(&TDatModMain::SQLQryLookUpsBeforeScroll);
  SQLQryLookUpItems.AfterInsert = bind(&TDatModMain::SQLQryLookUpItemsAfterInsert);
  SQLQryLookUpItems.AfterPost = bind(&TDatModMain::SQLQryLookUpItemsAfterPost);
  // Deleting a lookup item also refreshes the item-type and file-type lists, as a post does.
  SQLQryLookUpItems.AfterDelete = bind(&TDatModMain::SQLQryLookUpItemsAfterPost);
  SQLQryLookUpItems.OnCalcFields = bind(&TDatModMain::SQLQryLookUpItemsCalcFields);
  SQLQryItems.AfterInsert = bind(&TDatModMain::SQLQryItemsAfterInsert);
  SQLQryItems.AfterPost = bind(&TDatModMain::SQLQryItemsAfterPost);
  SQLQryItems.AfterDelete = bind(&TDatModMain::SQLQryAfterPost);
  SQLQryLanguages.AfterInsert = bind(&TDatModMain::SQLQryLanguagesAfterInsert);
  SQLQryLanguages.AfterPost = bind(&TDatModMain::SQLQryAfterPost);
  SQLQryLanguages.AfterDelete = bind(&TDatModMain::SQLQryAfterPost);
  SQLQryTT_tbla_tblb.AfterInsert = bind(&TDatModMain::SQLQryTT_tbla_tblbAfterInsert);
  SQLQryTT_tbla_tblb.AfterPost = bind(&TDatModMain::SQLQryAfterPost);
  SQLQryTT_tbla_tblb.AfterDelete = bind(&TDatModMain::SQLQryAfterPost);
  SQLQrySettings.AfterInsert = bind(&TDatModMain::SQLQryAfterInsert);
  SQLQrySettings.AfterPost = bind(&TDatModMain::SQLQryAfterPost);
  SQLQrySettings.AfterDelete = bind(&TDatModMain::SQLQryAfterPost);
  // Another program may stamp the same millisecond: such a row gets the next key.
  for (Query* query : {&SQLQryItems, &SQLQryLanguages})
    query->FreshKey = [this](Query&) { return dataset::Value(NewKeyText()); };
}

// ------------------------------------------------------------------ life cycle

std::string SqliteLibraryIn(const std::string& aExeDir) {
  return pathCombine(aExeDir, cns_PathToSqliteDll);
}

void TDatModMain::DataModuleCreate() {
  // The library path must be set before Open so the connection loads the library beside the
  // executable.
  sqlite::SetDefaultLibraryPath(SqliteLibraryIn(exeDir_));
  SQLite3Con.Open();
  // This transaction stays open for the module's life; writes commit with CommitRetaining and the
  // destructor makes the final commit.
  SQLTransact.StartTransaction();
}

void TDatModMain::SQLite3ConBeforeConnect(dataset::Connection& aConnection) {
  aConnection.SetDatabaseName(dataBaseFile_);
}

void TDatModMain::InitTables() {
  for (Query* query : {&SQLQrySubjects, &SQLQryList_Subjects, &SQLQryItems, &SQLQryLanguages,
                       &SQLQryTT_tbla_tblb, &SQLQryLst_FileTypes, &SQLQryLst_ItemTypes,
                       &SQLQryLookUps, &SQLQryLookUpItems, &SQLQrySleutels})
    query->Open();
}

void TDatModMain::DataModuleDestroy() {
  try {
    SQLTransact.Commit();
  } catch (const std::exception& error) {
    dialogs_.ShowErrorReport(error.what());
  }
  SQLite3Con.Close();
}

// The query is cleared before and after the command; on failure the message is shown, the text
// stays in SQLQryExecute and nothing is rolled back here.
bool TDatModMain::ExecuteCmnds(const std::string& aCommand) {
  try {
    SQLQryExecute.Close();
    SQLQryExecute.SetSql({});
    SQLQryExecute.SetSql(aCommand);
    SQLQryExecute.ExecSQL();
    SQLTransact.CommitRetaining();
    SQLQryExecute.Close();
    SQLQryExecute.SetSql({});
    return true;
  } catch (const std::exception& error) {
    dialogs_.ShowMessage(WithReason(TranslatedText("data", kFailedCommand), error.what()));
    return false;
  }
}

// For Items with a listener, rows are read before and after ApplyUpdates. Listeners are told only
// after the commit and outside the try, so an exception there is not counted as rejected rows.
// After a failure `written` stays empty, so nobody is told of a change.
Query::ApplyResult TDatModMain::UpdateAll(Query& aSqlQuery) {
  const dataset::ControlsDisabled quiet(aSqlQuery);
  Query::ApplyResult result;
  std::vector<ItemsRowChange> written;
  try {
    const bool watched = &aSqlQuery == &SQLQryItems && itemsListener;
    // When not watched this is an empty list of the same type, so ItemsRowsWritten is never
    // called.
    const auto before = watched ? ItemsRowsToBeWritten() : decltype(ItemsRowsToBeWritten()){};
    result = aSqlQuery.ApplyUpdates();
    if (watched) written = ItemsRowsWritten(before);
    SQLTransact.CommitRetaining();
  } catch (const std::exception& error) {
    // Nothing reached the file: the query keeps every change for the next write.
    LetGoOfTheWriteLock();
    // After an exception every pending change counts as rejected, since none was written.
    result.rejected = int(aSqlQuery.PendingChanges().size());
    result.firstError = error.what();
  }
  for (const ItemsRowChange& change : written) itemsListener->RowChanged(change);
  ReportUnwritten(result);
  return result;
}

namespace {

// An insert has only new values, while an update or delete is found by its old ones; a null or
// non-integer _id gives nullopt and the change is skipped.
std::optional<std::int64_t> IdOf(const dataset::PendingChange& aChange, int aIdIndex) {
  const auto& values =
      aChange.kind == dataset::PendingChange::Kind::Insert ? aChange.newValues : aChange.oldValues;
  const auto* id = std::get_if<std::int64_t>(&values[size_t(aIdIndex)]);
  return id ? std::optional(*id) : std::nullopt;
}

}  // namespace

// Only changes not yet written that carry an integer _id are read. The write lock is taken before
// the first read, and only if there is one: with 3 pending changes of which 1 is already written,
// BeginWrite runs once and 2 rows are read.
std::vector<std::pair<std::int64_t, std::optional<ItemsRow>>> TDatModMain::ItemsRowsToBeWritten() {
  std::vector<std::pair<std::int64_t, std::optional<ItemsRow>>> rows;
  const int idIndex = SQLQryItems.FieldByName("_id").Index();
  for (const dataset::PendingChange& change : SQLQryItems.PendingChanges()) {
    const std::optional<std::int64_t> id = change.written ? std::nullopt : IdOf(change, idIndex);
    if (!id) continue;
    if (rows.empty()) SQLTransact.BeginWrite();  // what is read stays so until the write
    rows.emplace_back(*id, ReadItemsRow(SQLite3Con, *id));
  }
  return rows;
}

// Keeps changes that ApplyUpdates marked written and that were read beforehand, pairs each with a
// fresh read, and drops pairs that are equal, such as an edit that stored the same values.
std::vector<ItemsRowChange> TDatModMain::ItemsRowsWritten(
    const std::vector<std::pair<std::int64_t, std::optional<ItemsRow>>>& aBefore) {
  std::vector<ItemsRowChange> changes;
  const int idIndex = SQLQryItems.FieldByName("_id").Index();
  for (const dataset::PendingChange& change : SQLQryItems.PendingChanges()) {
    const std::optional<std::int64_t> id = change.written ? IdOf(change, idIndex) : std::nullopt;
    const auto read = std::find_if(aBefore.begin(), aBefore.end(),
                                   [&](const auto& row) { return id && row.first == *id; });
    if (read == aBefore.end()) continue;
    ItemsRowChange written{read->second, ReadItemsRow(SQLite3Con, *id)};
    if (written.before != written.after) changes.push_back(std::move(written));
  }
  return changes;
}

// A refused row stays pending and is tried again with the next write, but the
// user must know it is not in the file yet; a row another program changed or
// deleted meanwhile now shows what the database holds, and the user must know why.
void TDatModMain::ReportUnwritten(const Query::ApplyResult& aResult) {
  // With 2 rejected and one overruled reason, the text is firstError, then "\r\n", then that
  // reason.
  std::string reasons = aResult.rejected > 0 ? aResult.firstError : std::string();
  for (const std::string& reason : aResult.overruled)
    reasons += (reasons.empty() ? "" : "\r\n") + reason;
  if (aResult.rejected == 0 && aResult.overruled.empty()) return;
  // FinishEditing compares this counter to learn whether a post it caused failed.
  ++unwrittenPosts_;
  dialogs_.ShowMessage(WithReason(TranslatedText("data", kFailedUpdate), reasons));
}

// Errors are shown and not thrown, so the caller's own catch can go on and rethrow or report.
void TDatModMain::LetGoOfTheWriteLock() {
  try {
    SQLTransact.RollbackRetaining();
  } catch (const std::exception& error) {
    dialogs_.ShowErrorReport(error.what());
  }
}

void TDatModMain::RefrLijsten(Query& aSqlQuery) {
  aSqlQuery.Refresh();
}

void TDatModMain::UpdateLookUpLsts() {
  RefrLijsten(SQLQryLst_ItemTypes);
  RefrLijsten(SQLQryLst_FileTypes);
}

void TDatModMain::RefrSqlQry(Query& aSqlQry) {
  const dataset::ControlsDisabled quiet(aSqlQry);
  aSqlQry.Refresh();
}

void TDatModMain::ResetDetailDs(Query& aSqlQuery, const std::string& aParm, std::int32_t aParmVal) {
  // Posts an open edit first, so that the refresh under the new parameter does not lose it.
  if (aSqlQuery.Editing()) aSqlQuery.Post();
  aSqlQuery.SetParam(aParm, std::int64_t{aParmVal});
  RefrSqlQry(aSqlQuery);
}

bool TDatModMain::FieldExist(Query& DataSet, const std::string& FieldName) {
  return DataSet.FindField(FieldName) != nullptr;
}

// The cached statement is reset before the read lock is released, so the statement holds nothing
// open; the bound name is replaced on the next call.
bool TDatModMain::TableExists(const std::string& aTable) {
  SQLTransact.StartTransaction();
  sqlite::Statement& table =
      SQLite3Con.Cached("select 1 from sqlite_master where type = 'table' and name = ?");
  table.BindText(1, aTable);
  const bool exists = table.Step();
  table.Reset();
  SQLTransact.ReleaseReadLock();
  return exists;
}

// Returns false when an edit was already open, so the caller knows it did not start one. At Eof,
// for example on an empty set, a new row is inserted instead.
bool TDatModMain::SetToEdit(Query& aSqlDb) {
  if (aSqlDb.Editing()) return false;
  if (aSqlDb.Eof())
    aSqlDb.Insert();
  else
    aSqlDb.Edit();
  return true;
}

// Only the editable queries get the reason; the lists and SQLQryExecute are not in this set.
void TDatModMain::RefuseWrites(const std::string& aReason) {
  writesRefused_ = aReason;
  for (Query* query : {&SQLQrySleutels, &SQLQrySubjects, &SQLQryLookUps, &SQLQryLookUpItems,
                       &SQLQryItems, &SQLQryLanguages, &SQLQryTT_tbla_tblb, &SQLQrySettings})
    query->RefuseWrites(aReason);
}

// ------------------------------------------------------------ after post

void TDatModMain::SQLQryAfterPost(Query& DataSet) {
  UpdateAll(DataSet);
}

void TDatModMain::SQLQrySleutelsAfterPost(Query&) {
  UpdateAll(SQLQrySleutels);
}

void TDatModMain::SQLQrySubjectsAfterPost(Query&) {
  UpdateAll(SQLQrySubjects);
  // Refreshes the subject list so that a new or renamed subject shows up there.
  RefrLijsten(SQLQryList_Subjects);
}

void TDatModMain::SQLQryLookUpsAfterPost(Query&) {
  UpdateAll(SQLQryLookUps);
}

void TDatModMain::SQLQryLookUpItemsAfterPost(Query&) {
  UpdateAll(SQLQryLookUpItems);
  UpdateLookUpLsts();
}

void TDatModMain::SQLQryItemsAfterPost(Query&) {
  // `present` above zero means the sign was already in the file; PostCollectedSign reads and
  // clears this flag.
  signFoundInFile_ = UpdateAll(SQLQryItems).present > 0;
  // Another program stored the sign meanwhile: show its row instead of ours.
  if (signFoundInFile_) SQLQryItems.Refresh();
}

bool TDatModMain::FinishEditing(Query& aSqlQuery) {
  const int unwrittenBefore = unwrittenPosts_;
  // CheckBrowseMode may post an open edit, which runs the after-post handler and UpdateAll. A
  // failed write there raises unwrittenPosts_, so comparing the counter catches it. An inactive
  // query counts as finished.
  if (!aSqlQuery.Active() || !aSqlQuery.CheckBrowseMode()) return true;
  return aSqlQuery.PendingChanges().empty() && unwrittenPosts_ == unwrittenBefore;
}

bool TDatModMain::PostCollectedSign() {
  // The sign is read before posting because the post can refresh Items and move off this row.
  const dataset::Value sign = SQLQryItemsitm_HebrSign.GetValue();
  SQLQryItems.PostUnlessPresent(SQLQryItemsitm_HebrSign.FieldName());
  if (!signFoundInFile_) return true;
  signFoundInFile_ = false;
  SQLQryItems.Locate(SQLQryItemsitm_HebrSign.FieldName(), sign);
  // false tells the caller its row was not stored, because another program's row with that sign
  // now has the cursor.
  return false;
}

// ------------------------------------------------------------ key allocation

// The counter is read from the file and raised inside one write transaction,
// so a value is never handed out twice, also when another program numbers
// rows in the same file: the higher of the file's and our own value goes on.
std::int32_t TDatModMain::Ophoog(const std::string& lTableName) {
  // The lock is taken before the counter is read, so no other program can raise it between this
  // read and the post.
  SQLTransact.BeginWrite();
  try {
    const std::optional<std::int64_t> inFile = CounterInFile(lTableName);
    bool known = SQLQrySleutels.Locate("NmTabel", lTableName);
    if (!known && inFile) {
      // Refreshes only when the file has this counter but the query does not show it yet.
      SQLQrySleutels.Refresh();  // another program created this counter
      known = SQLQrySleutels.Locate("NmTabel", lTableName);
    }
    dataset::Field& last = SQLQrySleutels.FieldByName("LtsteWrde");
    // Example: the query shows 40 and the file holds 60, so base is 60 and 70 is handed out; with
    // no counter anywhere, base is 0 and the first value is 10.
    const std::int64_t base =
        std::max<std::int64_t>(known ? last.AsInteger() : 0, inFile.value_or(0));
    // Checked before the cast, so a counter near the int32 limit raises AppError instead of
    // wrapping.
    if (!FitsInt32(base + 10)) throw AppError(CounterFullMessage(lTableName));
    const auto next = static_cast<std::int32_t>(base + 10);
    if (known) {
      SQLQrySleutels.Edit();
    } else {
      SQLQrySleutels.Append();
      SQLQrySleutels.FieldByName("NmTabel").SetAsString(lTableName);
    }
    last.SetAsInteger(next);
    // This post fires SQLQrySleutels.AfterPost, bound to UpdateAll, which writes the new value and
    // commits while keeping the transaction.
    SQLQrySleutels.Post();
    return next;
  } catch (...) {
    SQLQrySleutels.Cancel();
    LetGoOfTheWriteLock();
    throw;
  }
}

std::optional<std::int64_t> TDatModMain::CounterInFile(const std::string& lTableName) {
  sqlite::Statement& read =
      SQLite3Con.Cached("select max(LtsteWrde) from SleutelWaarden where NmTabel = ?");
  read.BindText(1, lTableName);
  std::optional<std::int64_t> value;
  // max over no matching rows gives NULL, which is returned as nullopt, meaning the file has no
  // such counter.
  if (read.Step() && read.ColumnType(0) != SQLITE_NULL) value = read.ColumnInteger(0);
  read.Reset();
  return value;
}

std::string TDatModMain::NewKeyText() {
  return keyClock_.NextKey();
}

std::int64_t TDatModMain::CollectedSubject() {
  // The new row takes the subject on which the subject list's cursor stands.
  return SQLQryList_Subjects.FieldByName("_id").AsInteger();
}

void TDatModMain::SQLQryAfterInsert(Query& DataSet) {
  // The counter is named after the query's Name(), and each key field is filled only if the query
  // has it.
  if (FieldExist(DataSet, "_id")) DataSet.FieldByName("_id").SetAsInteger(Ophoog(DataSet.Name()));
  if (FieldExist(DataSet, "pkey")) DataSet.FieldByName("pkey").SetAsString(NewKeyText());
}

void TDatModMain::SQLQryItemsAfterInsert(Query& DataSet) {
  SQLQryAfterInsert(DataSet);
  DataSet.FieldByName("itm_Fk_Subj").SetAsInteger(CollectedSubject());
  // "%" is the starting phonetic sign of every new item.
  SQLQryItemsitm_PhoneticSign.SetAsString("%");
}

void TDatModMain::SQLQryLanguagesAfterInsert(Query& DataSet) {
  SQLQryAfterInsert(DataSet);
}

void TDatModMain::SQLQryTT_tbla_tblbAfterInsert(Query& DataSet) {
  SQLQryAfterInsert(DataSet);
  // Links the new row to the Items row and the Languages row under their cursors, by their text
  // keys.
  DataSet.FieldByName("TT_tbla_Fk_tbla").SetAsString(SQLQryItems.FieldByName("pkey").AsString());
  DataSet.FieldByName("TT_tbla_Fk_tblb")
      .SetAsString(SQLQryLanguages.FieldByName("pkey").AsString());
}

void TDatModMain::SQLQrySubjectsAfterInsert(Query&) {
  SQLQrySubjects.FieldByName("_id").SetAsInteger(Ophoog("Subjects"));
}

void TDatModMain::SQLQryLookUpsAfterInsert(Query&) {
  SQLQryLookUps.FieldByName("_id").SetAsInteger(Ophoog("LookUps"));
}

void TDatModMain::SQLQryLookUpItemsAfterInsert(Query&) {
  SQLQryLookUpItems.FieldByName("_id").SetAsInteger(Ophoog("LookUpItems"));
  SQLQryLookUpItems.FieldByName("lupI_Fk_LookUpCd")
      .SetValue(SQLQryLookUps.FieldByName("lkup_LookUpCd").GetValue());
  SQLQryLookUpItems.FieldByName("lupI_Code")
      .SetValue(SQLQryLookUps.FieldByName("lkup_Code").GetValue());
  // New items are numbered 10 above the highest serial seen: with serials 10, 20 and 30 already
  // calculated, the new one gets 40.
  mHighSerial_Lkup += 10;
  SQLQryLookUpItems.FieldByName("lupI_VlgNr").SetAsInteger(mHighSerial_Lkup);
}

void TDatModMain::SQLQryLookUpItemsCalcFields(Query& DataSet) {
  const std::int32_t number = DataSet.FieldByName("lupI_VlgNr").AsInteger();
  // The highest serial is gathered as each row's fields are calculated, and is valid only for the
  // lookup now shown.
  if (number > mHighSerial_Lkup) mHighSerial_Lkup = number;
}

void TDatModMain::SQLQryLookUpsBeforeScroll(Query&) {
  // Reset before moving to another lookup, so its items start counting from their own serials.
  mHighSerial_Lkup = 0;
}
