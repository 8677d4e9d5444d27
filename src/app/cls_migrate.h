#pragma once
// Brings the schema of the database in use up to date, steered by the
// migration counter in the settings file (the database holds no version).
#include <cstdint>
#include <string>

// Migration 010 runs while the counter is at most this.
inline constexpr std::int32_t cns_Migr_010 = 0;

inline const std::string cns_Sql_AddTableMetaStrings =
    "create table if not exists TimeMetaStrings (_id\tINTEGER, pkey\tTEXT, tms_Ctrl TEXT, "
    "tms_Title TEXT, tms_MetaDat\tTEXT, tms_Date\tTEXT, tms_VolgNr\tINTEGER, PRIMARY KEY(_id ))";

// The index the Items query reads its rows through in the order it shows
// them (see schema.sql); added to a file that lacks it whatever the counter.
inline const std::string cns_Sql_AddIndexSignTitle =
    "create index if not exists Items_sign_title on Items "
    "(itm_HebrSign, cast(itm_Title as varchar(254)))";

class TAppMigrate {
 public:
  // Runs once per start, when the data module exists, before the tables
  // open. A failed settings write raises to the caller.
  static void SelectMigration();
  // Adds the indexes a file made by an older version lacks; a failure is
  // told and the tables open all the same. A file without an Items table is
  // left to the opening of the tables, which says what is wrong.
  static void AddMissingIndexes();
  // Adds TimeMetaStrings; the counter advances whether or not it worked.
  static bool DoMigr_010();
};
