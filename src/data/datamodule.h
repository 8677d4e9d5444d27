#pragma once
// The one data module: the connection to the database file, the one
// transaction, every query on the tables and the data sources windows bind
// to. Every posted or deleted row is written and committed at once by the
// queries' after-post and after-delete handlers; new rows get their keys in
// the after-insert handlers.
//
// Problems are told to the user through the dialogs of the context it was
// made with; the module never ends the program. InitTables raises the first
// error that stops a query opening.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/app_context.h"
#include "data/items_row.h"
#include "data/items_store.h"
#include "data/key_clock.h"
#include "dataset/connection.h"
#include "dataset/data_source.h"
#include "dataset/query.h"

// The SQLite library beside the executables in `aExeDir`.
std::string SqliteLibraryIn(const std::string& aExeDir);

class TDatModMain final : public ItemsStore {
 public:
  // Creates every component, then connects to `aDataBaseFile` and starts the
  // transaction. The SQLite library is loaded from the context's programs'
  // folder + cns_PathToSqliteDll. A failure there is shown in the general
  // error report; the module is still created. A database that another
  // program holds is waited for up to `aLockWait`, from the connecting on.
  // The module keeps the context's dialogs and clock, which outlive it.
  TDatModMain(const std::string& aDataBaseFile, const AppContext& aContext,
              std::chrono::milliseconds aLockWait =
                  std::chrono::milliseconds(dataset::Connection::kBusyTimeoutMs));
  ~TDatModMain() override;
  TDatModMain(const TDatModMain&) = delete;
  TDatModMain& operator=(const TDatModMain&) = delete;

  dataset::Connection SQLite3Con;
  dataset::Transaction SQLTransact{SQLite3Con};
  std::int32_t mHighSerial_Lkup = 0;

  dataset::Query SQLQrySleutels{"SQLQrySleutels"};
  dataset::Query SQLQryExecute{"SQLQryExecute"};
  dataset::Query SQLQrySubjects{"SQLQrySubjects"};
  dataset::Query SQLQryList_Subjects{"SQLQryList_Subjects"};
  dataset::Query SQLQryLst_FileTypes{"SQLQryLst_FileTypes"};
  dataset::Query SQLQryLst_ItemTypes{"SQLQryLst_ItemTypes"};
  dataset::Query SQLQryLookUps{"SQLQryLookUps"};
  dataset::Query SQLQryLookUpItems{"SQLQryLookUpItems"};
  dataset::Query SQLQryItems{"SQLQryItems"};
  dataset::Query SQLQryLanguages{"SQLQryLanguages"};
  dataset::Query SQLQryTT_tbla_tblb{"SQLQryTT_tbla_tblb"};
  dataset::Query SQLQrySettings{"SQLQrySettings"};

  dataset::DataSource dsItems{"dsItems"};
  dataset::DataSource dsTTLanguage{"dsTTLanguage"};
  dataset::DataSource dsLanguage{"dsLanguage"};
  dataset::DataSource dsLst_ItemTypes{"dsLst_ItemTypes"};
  dataset::DataSource dsLst_FileTypes{"dsLst_FileTypes"};
  dataset::DataSource dsList_Subjects{"dsList_Subjects"};

  dataset::Field& SQLQryItemsitm_HebrSign;
  dataset::Field& SQLQryItemsitm_PhoneticSign;

  void DataModuleCreate();
  void SQLite3ConBeforeConnect(dataset::Connection& aConnection);
  void InitTables();
  bool ExecuteCmnds(const std::string& aCommand);
  // Writes and commits the query's pending changes; what failed is shown:
  // a change the database refused (kept for the next write) and a change
  // that would have overwritten or lost another program's work (dropped, its
  // row showing what the database holds).
  dataset::Query::ApplyResult UpdateAll(dataset::Query& aSqlQuery);
  void RefrLijsten(dataset::Query& aSqlQuery);
  void UpdateLookUpLsts();
  void RefrSqlQry(dataset::Query& aSqlQry);
  // The Items query shows the rows a stopped run added without reading the
  // table again: the highest `_id` it holds before the run, and after it the
  // rows the database holds above that, each put where the query's order puts it.
  std::int64_t HighestItemIdShown();
  void ShowItemsAbove(std::int64_t id);
  void ResetDetailDs(dataset::Query& aSqlQuery, const std::string& aParm, std::int32_t aParmVal);
  bool FieldExist(dataset::Query& DataSet, const std::string& FieldName);
  // Whether the database holds a table of that name.
  bool TableExists(const std::string& aTable);
  bool SetToEdit(dataset::Query& aSqlDb);
  void DataModuleDestroy();

  void SQLQryAfterPost(dataset::Query& DataSet);
  void SQLQrySleutelsAfterPost(dataset::Query& DataSet);
  void SQLQrySubjectsAfterPost(dataset::Query& DataSet);
  void SQLQryLookUpsAfterPost(dataset::Query& DataSet);
  void SQLQryLookUpItemsAfterPost(dataset::Query& DataSet);
  void SQLQryItemsAfterPost(dataset::Query& DataSet);

  // Key allocation: the next value of a named counter, committed before it
  // is handed out. A counter that would pass the highest 32-bit value raises
  // and hands out nothing.
  std::int32_t Ophoog(const std::string& lTableName);
  void SQLQryAfterInsert(dataset::Query& DataSet);
  void SQLQryItemsAfterInsert(dataset::Query& DataSet);
  void SQLQryLanguagesAfterInsert(dataset::Query& DataSet);
  void SQLQryTT_tbla_tblbAfterInsert(dataset::Query& DataSet);
  void SQLQrySubjectsAfterInsert(dataset::Query& DataSet);
  void SQLQryLookUpsAfterInsert(dataset::Query& DataSet);
  void SQLQryLookUpItemsAfterInsert(dataset::Query& DataSet);
  void SQLQryLookUpItemsCalcFields(dataset::Query& DataSet);
  void SQLQryLookUpsBeforeScroll(dataset::Query& DataSet);

  // Finishes an edit in progress on `aSqlQuery` as a move to another row
  // would: posts it when modified (a new row nobody filled in is dropped).
  // False when that post was not written to the file; the failure has been
  // shown then, and the change is still pending, or was dropped because
  // another program changed or deleted the row meanwhile.
  bool FinishEditing(dataset::Query& aSqlQuery);

  // Posts the new Items row that a collect run inserted, unless the database
  // holds its sign by then (another program collected it meanwhile): then
  // nothing is written, that program's row is shown and made current, and
  // the result is false.
  bool PostCollectedSign();

  // Refuses every insert, edit, post and delete from now on, with `aReason`
  // as the error's text: the file this module writes is no longer the one
  // the program will open next.
  void RefuseWrites(const std::string& aReason);

  // The module as the long runs see it (items_store.h): its connection and
  // transaction, the counters of SleutelWaarden, its clock, the current row
  // of SQLQryList_Subjects, the reason given to RefuseWrites (which the
  // writers that go round the queries ask too), and SQLQrySettings.
  dataset::Connection& Connection() override { return SQLite3Con; }
  dataset::Transaction& Transaction() override { return SQLTransact; }
  std::optional<std::int64_t> CounterInFile(const std::string& lTableName) override;
  std::string NewKeyText() override;
  std::int64_t CollectedSubject() override;
  const std::string& WritesRefused() const override { return writesRefused_; }
  dataset::Query& SettingsQuery() override { return SQLQrySettings; }

 private:
  void DefineQueries();
  void DefineKeyAndSubjectQueries();
  void DefineLookUpQueries();
  void DefineItemQueries();
  void DefineLanguageQueries();
  void DefineSettingsQuery();
  void BindHandlers();
  void ReportUnwritten(const dataset::Query::ApplyResult& aResult);
  // The Items rows that the query's unwritten changes touch, as the database
  // holds them inside the open write transaction; nullopt for a row to be added.
  std::vector<std::pair<std::int64_t, std::optional<ItemsRow>>> ItemsRowsToBeWritten();
  // The changes of those rows that were written, as the database holds them now.
  std::vector<ItemsRowChange> ItemsRowsWritten(
      const std::vector<std::pair<std::int64_t, std::optional<ItemsRow>>>& aBefore);
  // Ends a write transaction that failed, so other programs can write again.
  void LetGoOfTheWriteLock();

  std::string dataBaseFile_;
  std::string exeDir_;
  UserDialogs& dialogs_;
  KeyClock keyClock_;
  bool signFoundInFile_ = false;  // the last Items post found its sign already stored
  int unwrittenPosts_ = 0;        // writes that reported a change not in the file
  std::string writesRefused_;
};
