// The queries of the data module: what each reads, how it writes, and the
// data sources over them.
#include <algorithm>
#include <tuple>

#include "data/datamodule.h"
#include "data/items_row.h"

using dataset::Query;
using dataset::TableWrites;

void TDatModMain::DefineQueries() {
  for (Query* query :
       {&SQLQrySleutels, &SQLQryExecute, &SQLQrySubjects, &SQLQryList_Subjects,
        &SQLQryLst_FileTypes, &SQLQryLst_ItemTypes, &SQLQryLookUps, &SQLQryLookUpItems,
        &SQLQryItems, &SQLQryLanguages, &SQLQryTT_tbla_tblb, &SQLQrySettings})
    query->SetConnection(&SQLite3Con, &SQLTransact);
  DefineKeyAndSubjectQueries();
  DefineLookUpQueries();
  DefineItemQueries();
  DefineLanguageQueries();
  DefineSettingsQuery();
  dsItems.SetDataSet(&SQLQryItems);
  dsTTLanguage.SetDataSet(&SQLQryTT_tbla_tblb);
  dsLanguage.SetDataSet(&SQLQryLanguages);
  dsLst_ItemTypes.SetDataSet(&SQLQryLst_ItemTypes);
  dsLst_FileTypes.SetDataSet(&SQLQryLst_FileTypes);
  dsList_Subjects.SetDataSet(&SQLQryList_Subjects);
  SQLQryTT_tbla_tblb.SetMasterSource(&dsItems);
}

void TDatModMain::DefineKeyAndSubjectQueries() {
  SQLQrySleutels.SetSql(
      "select _id, LtsteWrde, cast(NmTabel as varchar(30)) as NmTabel from SleutelWaarden");
  // Ophoog reads and raises a counter inside one write transaction itself.
  SQLQrySleutels.SetWrites(TableWrites{.table = "SleutelWaarden",
                                       .identity = {"_id"},
                                       .insertColumns = {"LtsteWrde", "NmTabel"},
                                       .updateColumns = {"LtsteWrde", "NmTabel"},
                                       .generatedKey = "_id",
                                       .rowName = "NmTabel",
                                       .writesOver = true});

  SQLQrySubjects.SetSql(
      "select _id, cast(subj_Title as varchar(50)) as subj_Title, subj_Notes from Subjects "
      "order by subj_Title");
  SQLQrySubjects.SetWrites(TableWrites{.table = "Subjects",
                                       .identity = {"_id"},
                                       .insertColumns = {"_id", "subj_Title", "subj_Notes"},
                                       .updateColumns = {"_id", "subj_Title", "subj_Notes"},
                                       .rowName = "subj_Title"});

  SQLQryList_Subjects.SetSql(
      "select _id, cast(subj_Title as varchar(50)) as subj_Title, subj_Notes from Subjects "
      "union select 0, '[none]', '' order by subj_Title");
}

void TDatModMain::DefineLookUpQueries() {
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
  SQLQryLookUps.SetWrites(TableWrites{.table = "LookUps",
                                      .identity = {"_id"},
                                      .insertColumns = lookUpColumns,
                                      .updateColumns = lookUpColumns,
                                      .rowName = "lkup_Nm"});

  const std::vector<std::string> entryColumns = {"_id",        "lupI_Fk_LookUpCd", "lupI_TextVal",
                                                 "lupI_Code",  "lupI_MemoVal",     "lupI_VlgNr",
                                                 "lupI_IntVal"};
  SQLQryLookUpItems.SetSql(
      "select _id, lupI_Fk_LookUpCd, cast(lupI_TextVal as varchar(50)) as lupI_TextVal, "
      "cast(lupI_Code as varchar(50)) as lupI_Code, lupI_MemoVal, lupI_VlgNr, lupI_IntVal "
      "from LookUpItems where lupI_Fk_LookUpCd = :LkUpId order by lupI_VlgNr");
  SQLQryLookUpItems.SetWrites(TableWrites{.table = "LookUpItems",
                                          .identity = {"_id"},
                                          .insertColumns = entryColumns,
                                          .updateColumns = entryColumns,
                                          .rowName = "lupI_TextVal"});
}

namespace {

// The Items query's columns; its rows come in the order of ItemsOrder.
const std::string kItemsSelect =
    "select _id, pkey, itm_Fk_Subj, cast(itm_Ctrl as varchar(20)) as itm_Ctrl, "
    "cast(itm_Title as varchar(254)) as itm_Title, cast(itm_Nm as varchar(85)) as itm_Nm, "
    "itm_Notes, itm_KeyWords, cast(itm_DocFile as varchar(254)) as itm_DocFile, "
    "cast(itm_DatLastPrinted as varchar(20)) as itm_DatLastPrinted, "
    "cast(itm_DatGen as varchar(20)) as itm_DatGen, cast(itm_DatAlt as varchar(20)) as "
    "itm_DatAlt, "
    "itm_YNPrint, itm_YNShow, itm_VolgNr, itm_HebrSign, itm_PhoneticSign, itm_LastSerial, "
    "pkey as tblapkey from Items";

}  // namespace

void TDatModMain::DefineItemQueries() {
  const std::vector<std::string> itemColumns(kItemsColumns.begin(), kItemsColumns.end());
  SQLQryItems.SetSql(kItemsSelect + " order by itm_HebrSign, itm_Title");
  // pkey finds the row, but two rows may share it: _id makes it exactly one.
  SQLQryItems.SetWrites(TableWrites{.table = "Items",
                                    .identity = {"pkey", "_id"},
                                    .insertColumns = itemColumns,
                                    .updateColumns = itemColumns,
                                    .freshKey = "pkey",
                                    .rowName = "itm_HebrSign"});
}

// The languages, and the links between items and languages.
void TDatModMain::DefineLanguageQueries() {
  const std::vector<std::string> languageColumns = {"_id",     "pkey",       "lang_Ctrl",
                                                    "lang_Nm", "lang_Notes", "lang_VolgNr"};
  SQLQryLanguages.SetSql(
      "select _id, pkey, lang_Ctrl, lang_Nm, lang_Notes, lang_VolgNr, pkey as tblbpkey "
      "from Languages order by lang_Nm");
  SQLQryLanguages.SetWrites(TableWrites{.table = "Languages",
                                        .identity = {"pkey", "_id"},
                                        .insertColumns = languageColumns,
                                        .updateColumns = languageColumns,
                                        .freshKey = "pkey",
                                        .rowName = "lang_Nm"});

  SQLQryTT_tbla_tblb.SetSql(
      "select TT._id, cast(TT.pkey as varchar(25)) as pkey, "
      "cast(TT.TT_tbla_Fk_tbla as varchar(25)) as TT_tbla_Fk_tbla, "
      "cast(TT.TT_tbla_Fk_tblb as varchar(25)) as TT_tbla_Fk_tblb, "
      "cast(TT.TT_tbla_Nm as varchar(85)) as TT_tbla_Nm, TT.TT_tbla_Notes, TT.TT_tbla_KeyWords, "
      "L.lang_Nm, TT.TT_tbla_VolgNr from TT_tbla_tblb TT inner join Languages L "
      "on TT.TT_tbla_Fk_tblb = L.pkey where TT.TT_tbla_Fk_tbla = :tblapkey");
  // The joined language name is shown, never written; a link keeps its ends.
  SQLQryTT_tbla_tblb.SetWrites(TableWrites{
      .table = "TT_tbla_tblb",
      .identity = {"pkey", "_id"},
      .insertColumns = {"_id", "pkey", "TT_tbla_Fk_tbla", "TT_tbla_Fk_tblb", "TT_tbla_Nm",
                        "TT_tbla_Notes", "TT_tbla_KeyWords", "TT_tbla_VolgNr"},
      .updateColumns = {"TT_tbla_Nm", "TT_tbla_Notes", "TT_tbla_KeyWords", "TT_tbla_VolgNr"},
      .rowName = "TT_tbla_Nm"});
}

void TDatModMain::DefineSettingsQuery() {
  const std::vector<std::string> settingColumns = {"_id",         "stng_Nm",      "stng_TextVal",
                                                   "stng_NumVal", "stng_MemoVal", "stng_Notes"};
  SQLQrySettings.SetSql(
      "select _id, cast(stng_Nm as varchar(85)) as stng_Nm, "
      "cast(stng_TextVal as varchar(85)) as stng_TextVal, stng_NumVal, stng_MemoVal, stng_Notes "
      "from TheSettings");
  SQLQrySettings.SetWrites(TableWrites{.table = "TheSettings",
                                       .identity = {"_id"},
                                       .insertColumns = settingColumns,
                                       .updateColumns = settingColumns,
                                       .rowName = "stng_Nm"});
}

std::int64_t TDatModMain::HighestItemIdShown() {
  const int id = SQLQryItems.FieldByName("_id").Index();
  std::int64_t highest = 0;
  for (int recNo = 0, rows = SQLQryItems.RecordCount(); recNo < rows; ++recNo)
    if (const auto* value = std::get_if<std::int64_t>(&SQLQryItems.RowValue(recNo, id)))
      highest = std::max(highest, *value);
  return highest;
}

// As the query's "order by itm_HebrSign, itm_Title" puts them.
void TDatModMain::ShowItemsAbove(std::int64_t id) {
  const auto sign = size_t(SQLQryItemsitm_HebrSign.Index());
  const auto title = size_t(SQLQryItems.FieldByName("itm_Title").Index());
  // A value's order is SQLite's: NULL, then numbers, then texts by their
  // bytes, as the variant's alternatives and std::string's compare go.
  const auto before = [sign, title](const std::vector<dataset::Value>& a,
                                    const std::vector<dataset::Value>& b) {
    return std::tie(a[sign], a[title]) < std::tie(b[sign], b[title]);
  };
  sqlite::Statement& rows = SQLite3Con.Cached(kItemsSelect + " where _id > ?1");
  rows.BindInteger(1, id);
  const dataset::ControlsDisabled quiet(SQLQryItems);
  SQLQryItems.AddReadRows(rows, before);
}
