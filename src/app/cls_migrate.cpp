/*
 * Brings the schema up to date once the data module exists, by comparing the migration counter
 * from the settings file with the program version turned into a number.
 */
#include "app/cls_migrate.h"

#include <algorithm>

#include "app/globals.h"
#include "common/hv_inifile.h"
#include "data/datamodule.h"

void TAppMigrate::SelectMigration() {
  std::string digits = cns_Apl_Version;
  std::erase(digits, '.');
  // Example: a version "1.2.3" loses its dots and becomes 123.
  const std::int32_t lVerInt = std::stoi(digits);
  if (qCurrAppMigration == 0) {
    qCurrAppMigration = lVerInt;
    qIniPropStorage->WriteIniInteger(cns_Ini_CurrAppMigration, lVerInt);
  }
  if (qCurrAppMigration <= lVerInt && qCurrAppMigration <= cns_Migr_010) DoMigr_010();
  AddMissingIndexes();
}

void TAppMigrate::AddMissingIndexes() {
  if (MainDataMod->TableExists("Items")) MainDataMod->ExecuteCmnds(cns_Sql_AddIndexSignTitle);
}

bool TAppMigrate::DoMigr_010() {
  const bool done = MainDataMod->ExecuteCmnds(cns_Sql_AddTableMetaStrings);
  qIniPropStorage->WriteIniInteger(cns_Ini_CurrAppMigration, qCurrAppMigration + 1);
  return done;
}
