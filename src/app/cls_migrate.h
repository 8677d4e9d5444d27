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

class TAppMigrate {
 public:
  // Runs once per start, when the data module exists. A failed settings
  // write raises to the caller.
  static void SelectMigration();
  // Adds TimeMetaStrings; the counter advances whether or not it worked.
  static bool DoMigr_010();
};
