#include "data/datamodule.h"

#include <chrono>
#include <thread>

#include "common/ZL_Conversie.h"
#include "common/dialogs.h"
#include "common/globals.h"
#include "platform/environment.h"

using dataset::FixedWrites;
using dataset::Query;
using dataset::TableWrites;

namespace {

const std::string kFailedUpdate = "Failde to update the table";
const std::string kFailedCommand = "Something went wrong executing a sql command";

}  // namespace

TDatModMain::TDatModMain() : TDatModMain(platform::ExecutableDir()) {}

TDatModMain::TDatModMain(const std::string& aExeDir)
    : SQLQryItemsitm_HebrSign(SQLQryItems.DeclareField("itm_HebrSign")),
      SQLQryItemsitm_PhoneticSign(SQLQryItems.DeclareField("itm_PhoneticSign")),
      exeDir_(aExeDir) {
  DefineQueries();
  BindHandlers();
  try {
    DataModuleCreate();
  } catch (const std::exception& error) {
    Dialogs().ShowErrorReport(error.what());
  }
}

TDatModMain::~TDatModMain() { DataModuleDestroy(); }

void TDatModMain::DefineQueries() {
  for (Query* query : {&SQLQrySleutels, &SQLQryExecute, &SQLQrySubjects, &SQLQryList_Subjects,
                       &SQLQryLst_FileTypes, &SQLQryLst_ItemTypes, &SQLQryLookUps,
                       &SQLQryLookUpItems, &SQLQryItems, &SQLQryLanguages, &SQLQryTT_tbla_tblb,
                       &SQLQrySettings})
    query->SetConnection(&SQLite3Con, &SQLTransact);

  SQLQrySleutels.SetSql(
      "select _id, LtsteWrde, cast(NmTabel as varchar(30)) as NmTabel from SleutelWaarden");
  SQLQrySleutels.SetWrites(TableWrites{"SleutelWaarden", "_id", {"LtsteWrde", "NmTabel"},
                                       {"LtsteWrde", "NmTabel"}, "_id"});

  SQLQrySubjects.SetSql(
      "select _id, cast(subj_Title as varchar(50)) as subj_Title, subj_Notes from Subjects "
      "order by subj_Title");
  SQLQrySubjects.SetWrites(TableWrites{"Subjects", "_id", {"_id", "subj_Title", "subj_Notes"},
                                       {"_id", "subj_Title", "subj_Notes"}, ""});

  SQLQryList_Subjects.SetSql(
      "select _id, cast(subj_Title as varchar(50)) as subj_Title, subj_Notes from Subjects "
      "union select 0, '[none]', '' order by subj_Title");

  const std::string fixedList =
      "select _id, lupI_Fk_LookUpCd, lupI_Code, cast(lupI_TextVal as varchar(50)) as "
      "lupI_TextVal, lupI_MemoVal, lupI_IntVal from LookUpItems where lupI_Fk_LookUpCd = ";
  SQLQryLst_FileTypes.SetSql(fixedList + "20");
  SQLQryLst_ItemTypes.SetSql(fixedList + "10");

  const std::vector<std::string> lookUpColumns = {"_id", "lkup_LookUpCd", "lkup_Nm", "lkup_Notes",
                                                  "lkup_Code"};
  SQLQryLookUps.SetSql(
      "select _id, lkup_LookUpCd, cast(lkup_Nm as varchar(60)) as lkup_Nm, lkup_Notes, "
      "cast(lkup_Code as varchar(30)) as lkup_Code from LookUps order by lkup_Nm");
  SQLQryLookUps.SetWrites(TableWrites{"LookUps", "_id", lookUpColumns, lookUpColumns, ""});

  const std::vector<std::string> entryColumns = {"_id",          "lupI_Fk_LookUpCd", "lupI_TextVal",
                                                 "lupI_Code",    "lupI_MemoVal",     "lupI_VlgNr",
                                                 "lupI_IntVal"};
  SQLQryLookUpItems.SetSql(
      "select _id, lupI_Fk_LookUpCd, cast(lupI_TextVal as varchar(50)) as lupI_TextVal, "
      "cast(lupI_Code as varchar(50)) as lupI_Code, lupI_MemoVal, lupI_VlgNr, lupI_IntVal "
      "from LookUpItems where lupI_Fk_LookUpCd = :LkUpId order by lupI_VlgNr");
  SQLQryLookUpItems.SetWrites(TableWrites{"LookUpItems", "_id", entryColumns, entryColumns, ""});

  const std::vector<std::string> itemColumns = {
      "_id",          "pkey",       "itm_Fk_Subj",        "itm_Ctrl",   "itm_Title",
      "itm_Nm",       "itm_Notes",  "itm_KeyWords",       "itm_DocFile", "itm_DatLastPrinted",
      "itm_DatGen",   "itm_DatAlt", "itm_YNPrint",        "itm_YNShow", "itm_VolgNr",
      "itm_HebrSign", "itm_PhoneticSign", "itm_LastSerial"};
  SQLQryItems.SetSql(
      "select _id, pkey, itm_Fk_Subj, cast(itm_Ctrl as varchar(20)) as itm_Ctrl, "
      "cast(itm_Title as varchar(254)) as itm_Title, cast(itm_Nm as varchar(85)) as itm_Nm, "
      "itm_Notes, itm_KeyWords, cast(itm_DocFile as varchar(254)) as itm_DocFile, "
      "cast(itm_DatLastPrinted as varchar(20)) as itm_DatLastPrinted, "
      "cast(itm_DatGen as varchar(20)) as itm_DatGen, cast(itm_DatAlt as varchar(20)) as itm_DatAlt, "
      "itm_YNPrint, itm_YNShow, itm_VolgNr, itm_HebrSign, itm_PhoneticSign, itm_LastSerial, "
      "pkey as tblapkey from Items order by itm_HebrSign, itm_Title");
  SQLQryItems.SetWrites(TableWrites{"Items", "pkey", itemColumns, itemColumns, ""});

  const std::vector<std::string> languageColumns = {"_id",     "pkey",       "lang_Ctrl",
                                                    "lang_Nm", "lang_Notes", "lang_VolgNr"};
  SQLQryLanguages.SetSql(
      "select _id, pkey, lang_Ctrl, lang_Nm, lang_Notes, lang_VolgNr, pkey as tblbpkey "
      "from Languages order by lang_Nm");
  SQLQryLanguages.SetWrites(TableWrites{"Languages", "pkey", languageColumns, languageColumns, ""});

  SQLQryTT_tbla_tblb.SetSql(
      "select TT._id, cast(TT.pkey as varchar(25)) as pkey, "
      "cast(TT.TT_tbla_Fk_tbla as varchar(25)) as TT_tbla_Fk_tbla, "
      "cast(TT.TT_tbla_Fk_tblb as varchar(25)) as TT_tbla_Fk_tblb, "
      "cast(TT.TT_tbla_Nm as varchar(85)) as TT_tbla_Nm, TT.TT_tbla_Notes, TT.TT_tbla_KeyWords, "
      "L.lang_Nm, TT.TT_tbla_VolgNr from TT_tbla_tblb TT inner join Languages L "
      "on TT.TT_tbla_Fk_tblb = L.pkey where TT.TT_tbla_Fk_tbla = :tblapkey");
  SQLQryTT_tbla_tblb.SetWrites(FixedWrites{
      "insert into TT_tbla_tblb (_id, pkey, TT_tbla_Fk_tbla, TT_tbla_Fk_tblb, TT_tbla_Nm, "
      "TT_tbla_Notes, TT_tbla_KeyWords, TT_tbla_VolgNr) values (:_id, :pkey, :TT_tbla_Fk_tbla, "
      ":TT_tbla_Fk_tblb, :TT_tbla_Nm, :TT_tbla_Notes, :TT_tbla_KeyWords, :TT_tbla_VolgNr)",
      "update TT_tbla_tblb set TT_tbla_Nm = :TT_tbla_Nm, TT_tbla_Notes = :TT_tbla_Notes, "
      "TT_tbla_KeyWords = :TT_tbla_KeyWords, TT_tbla_VolgNr = :TT_tbla_VolgNr "
      "where pkey = :OLD_pkey",
      "delete from TT_tbla_tblb where pkey = :OLD_pkey"});

  const std::vector<std::string> settingColumns = {"_id",          "stng_Nm",      "stng_TextVal",
                                                   "stng_NumVal",  "stng_MemoVal", "stng_Notes"};
  SQLQrySettings.SetSql(
      "select _id, cast(stng_Nm as varchar(85)) as stng_Nm, "
      "cast(stng_TextVal as varchar(85)) as stng_TextVal, stng_NumVal, stng_MemoVal, stng_Notes "
      "from TheSettings");
  SQLQrySettings.SetWrites(TableWrites{"TheSettings", "_id", settingColumns, settingColumns, ""});

  dsItems.SetDataSet(&SQLQryItems);
  dsTTLanguage.SetDataSet(&SQLQryTT_tbla_tblb);
  dsLanguage.SetDataSet(&SQLQryLanguages);
  dsLst_ItemTypes.SetDataSet(&SQLQryLst_ItemTypes);
  dsLst_FileTypes.SetDataSet(&SQLQryLst_FileTypes);
  dsList_Subjects.SetDataSet(&SQLQryList_Subjects);
  SQLQryTT_tbla_tblb.SetMasterSource(&dsItems);
}

void TDatModMain::BindHandlers() {
  auto bind = [this](void (TDatModMain::*handler)(Query&)) {
    return [this, handler](Query& query) { (this->*handler)(query); };
  };
  SQLite3Con.BeforeConnect = [this](dataset::Connection& c) { SQLite3ConBeforeConnect(c); };

  SQLQrySleutels.AfterPost = bind(&TDatModMain::SQLQrySleutelsAfterPost);
  SQLQrySubjects.AfterInsert = bind(&TDatModMain::SQLQrySubjectsAfterInsert);
  SQLQrySubjects.AfterPost = bind(&TDatModMain::SQLQrySubjectsAfterPost);
  SQLQrySubjects.AfterDelete = bind(&TDatModMain::SQLQryAfterPost);
  SQLQryLookUps.AfterInsert = bind(&TDatModMain::SQLQryLookUpsAfterInsert);
  SQLQryLookUps.AfterPost = bind(&TDatModMain::SQLQryLookUpsAfterPost);
  SQLQryLookUps.BeforeScroll = bind(&TDatModMain::SQLQryLookUpsBeforeScroll);
  SQLQryLookUpItems.AfterInsert = bind(&TDatModMain::SQLQryLookUpItemsAfterInsert);
  SQLQryLookUpItems.AfterPost = bind(&TDatModMain::SQLQryLookUpItemsAfterPost);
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
}

// ------------------------------------------------------------------ life cycle

void TDatModMain::DataModuleCreate() {
  sqlite::SetDefaultLibraryPath(pathCombine(exeDir_, cns_PathToSqliteDll));
  SQLite3Con.Open();
  SQLTransact.StartTransaction();
}

void TDatModMain::SQLite3ConBeforeConnect(dataset::Connection& aConnection) {
  aConnection.SetDatabaseName(qPathToDataBaseFile);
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
    Dialogs().ShowErrorReport(error.what());
  }
  SQLite3Con.Close();
}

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
  } catch (const std::exception&) {
    Dialogs().ShowMessage(kFailedCommand);
    return false;
  }
}

void TDatModMain::UpdateAll(Query& aSqlQuery) {
  aSqlQuery.DisableControls();
  try {
    const Query::ApplyResult result = aSqlQuery.ApplyUpdates();
    SQLTransact.CommitRetaining();
    // A refused row stays pending and is tried again with the next write,
    // but the user must know it is not in the file yet.
    if (result.rejected > 0) Dialogs().ShowMessage(kFailedUpdate);
  } catch (const std::exception&) {
    Dialogs().ShowMessage(kFailedUpdate);
  }
  aSqlQuery.EnableControls();
}

void TDatModMain::RefrLijsten(Query& aSqlQuery) { aSqlQuery.Refresh(); }

void TDatModMain::UpdateLookUpLsts() {
  RefrLijsten(SQLQryLst_ItemTypes);
  RefrLijsten(SQLQryLst_FileTypes);
}

void TDatModMain::RefrSqlQry(Query& aSqlQry) {
  aSqlQry.DisableControls();
  try {
    aSqlQry.Refresh();
  } catch (...) {
    aSqlQry.EnableControls();
    throw;
  }
  aSqlQry.EnableControls();
}

void TDatModMain::ResetDetailDs(Query& aSqlQuery, const std::string& aParm, std::int32_t aParmVal) {
  if (aSqlQuery.GetState() == dataset::State::Edit || aSqlQuery.GetState() == dataset::State::Insert)
    aSqlQuery.Post();
  aSqlQuery.SetParam(aParm, std::int64_t{aParmVal});
  RefrSqlQry(aSqlQuery);
}

bool TDatModMain::FieldExist(Query& DataSet, const std::string& FieldName) {
  return DataSet.FindField(FieldName) != nullptr;
}

bool TDatModMain::SetToEdit(Query& aSqlDb) {
  if (aSqlDb.GetState() == dataset::State::Edit || aSqlDb.GetState() == dataset::State::Insert)
    return false;
  if (aSqlDb.Eof()) aSqlDb.Insert();
  else aSqlDb.Edit();
  return true;
}

void TDatModMain::RefuseWrites(const std::string& aReason) {
  for (Query* query : {&SQLQrySleutels, &SQLQrySubjects, &SQLQryLookUps, &SQLQryLookUpItems,
                       &SQLQryItems, &SQLQryLanguages, &SQLQryTT_tbla_tblb, &SQLQrySettings})
    query->RefuseWrites(aReason);
}

// ------------------------------------------------------------ after post

void TDatModMain::SQLQryAfterPost(Query& DataSet) { UpdateAll(DataSet); }

void TDatModMain::SQLQrySleutelsAfterPost(Query&) { UpdateAll(SQLQrySleutels); }

void TDatModMain::SQLQrySubjectsAfterPost(Query&) {
  UpdateAll(SQLQrySubjects);
  RefrLijsten(SQLQryList_Subjects);
}

void TDatModMain::SQLQryLookUpsAfterPost(Query&) { UpdateAll(SQLQryLookUps); }

void TDatModMain::SQLQryLookUpItemsAfterPost(Query&) {
  UpdateAll(SQLQryLookUpItems);
  UpdateLookUpLsts();
}

void TDatModMain::SQLQryItemsAfterPost(Query&) { UpdateAll(SQLQryItems); }

// ------------------------------------------------------------ key allocation

std::int32_t TDatModMain::Ophoog(const std::string& lTableName) {
  std::int32_t next;
  if (SQLQrySleutels.Locate("NmTabel", lTableName)) {
    SQLQrySleutels.Edit();
    dataset::Field& last = SQLQrySleutels.FieldByName("LtsteWrde");
    next = last.AsInteger() + 10;
    last.SetAsInteger(next);
  } else {
    SQLQrySleutels.Append();
    SQLQrySleutels.FieldByName("NmTabel").SetAsString(lTableName);
    next = 10;
    SQLQrySleutels.FieldByName("LtsteWrde").SetAsInteger(next);
  }
  SQLQrySleutels.Post();
  return next;
}

std::string TDatModMain::NewKeyText() {
  std::string key = GetKeyDateTimeStr("", "");
  while (key == lastStampedKey_) {
    std::this_thread::sleep_for(std::chrono::microseconds(100));
    key = GetKeyDateTimeStr("", "");
  }
  lastStampedKey_ = key;
  return key;
}

void TDatModMain::SQLQryAfterInsert(Query& DataSet) {
  if (FieldExist(DataSet, "_id")) DataSet.FieldByName("_id").SetAsInteger(Ophoog(DataSet.Name()));
  if (FieldExist(DataSet, "pkey")) DataSet.FieldByName("pkey").SetAsString(NewKeyText());
}

void TDatModMain::SQLQryItemsAfterInsert(Query& DataSet) {
  SQLQryAfterInsert(DataSet);
  DataSet.FieldByName("itm_Fk_Subj").SetAsInteger(SQLQryList_Subjects.FieldByName("_id").AsInteger());
  SQLQryItemsitm_PhoneticSign.SetAsString("%");
}

void TDatModMain::SQLQryLanguagesAfterInsert(Query& DataSet) { SQLQryAfterInsert(DataSet); }

void TDatModMain::SQLQryTT_tbla_tblbAfterInsert(Query& DataSet) {
  SQLQryAfterInsert(DataSet);
  DataSet.FieldByName("TT_tbla_Fk_tbla").SetAsString(SQLQryItems.FieldByName("pkey").AsString());
  DataSet.FieldByName("TT_tbla_Fk_tblb").SetAsString(SQLQryLanguages.FieldByName("pkey").AsString());
}

void TDatModMain::SQLQrySubjectsAfterInsert(Query&) {
  SQLQrySubjects.FieldByName("_id").SetAsInteger(Ophoog("Subjects"));
}

void TDatModMain::SQLQryLookUpsAfterInsert(Query&) {
  SQLQryLookUps.FieldByName("_id").SetAsInteger(Ophoog("LookUps"));
}

void TDatModMain::SQLQryLookUpItemsAfterInsert(Query&) {
  SQLQryLookUpItems.FieldByName("_id").SetAsInteger(Ophoog("LookUpItems"));
  SQLQryLookUpItems.FieldByName("lupI_Fk_LookUpCd").SetValue(SQLQryLookUps.FieldByName("lkup_LookUpCd").GetValue());
  SQLQryLookUpItems.FieldByName("lupI_Code").SetValue(SQLQryLookUps.FieldByName("lkup_Code").GetValue());
  mHighSerial_Lkup += 10;
  SQLQryLookUpItems.FieldByName("lupI_VlgNr").SetAsInteger(mHighSerial_Lkup);
}

void TDatModMain::SQLQryLookUpItemsCalcFields(Query& DataSet) {
  const std::int32_t number = DataSet.FieldByName("lupI_VlgNr").AsInteger();
  if (number > mHighSerial_Lkup) mHighSerial_Lkup = number;
}

void TDatModMain::SQLQryLookUpsBeforeScroll(Query&) { mHighSerial_Lkup = 0; }
