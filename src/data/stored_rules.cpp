#include "data/stored_rules.h"

#include "data/items_store.h"
#include "dataset/connection.h"
#include "dataset/query.h"
#include "platform/app_error.h"
#include "platform/program_text.h"
#include "sqlite/database.h"

namespace {

// The settings query as the database holds it now: another program may have
// stored or removed rules since it was read.
dataset::Query& FreshSettings(ItemsStore& store) {
  dataset::Query& settings = store.SettingsQuery();
  if (settings.Active())
    settings.Refresh();
  else
    settings.Open();
  return settings;
}

bool LocateRules(dataset::Query& settings) {
  return settings.Locate("stng_Nm", dataset::Value(std::string(kContextRulesSetting)));
}

// A post the data module could not write has been shown through its
// dialogs; the caller still has to know the rules are not what it asked for.
void CheckStored(ItemsStore& store, const std::optional<StoredRules>& wanted) {
  const std::optional<StoredRules> stored = ReadStoredRules(store);
  const bool same = stored.has_value() == wanted.has_value() &&
                    (!stored || (stored->text == wanted->text && stored->source == wanted->source));
  if (!same)
    throw AppError(Translated("data", "the context rules could not be written to the database"));
}

}  // namespace

std::optional<StoredRules> ReadStoredRules(sqlite::Database& db) {
  sqlite::Statement read = db.Prepare(
      "select coalesce(stng_TextVal, ''), coalesce(stng_MemoVal, '') from TheSettings "
      "where stng_Nm = ? order by _id limit 1");
  read.BindText(1, kContextRulesSetting);
  if (!read.Step()) return std::nullopt;
  return StoredRules{read.ColumnText(0), read.ColumnText(1)};
}

std::optional<StoredRules> ReadStoredRules(ItemsStore& store) {
  std::optional<StoredRules> stored = ReadStoredRules(store.Connection().Db());
  store.Transaction().ReleaseReadLock();
  return stored;
}

void StoreRules(ItemsStore& store, const StoredRules& rules) {
  dataset::Query& settings = FreshSettings(store);
  if (LocateRules(settings)) {
    settings.Edit();
  } else {
    settings.Append();
    settings.FieldByName("stng_Nm").SetAsString(std::string(kContextRulesSetting));
  }
  settings.FieldByName("stng_TextVal").SetAsString(rules.source);
  settings.FieldByName("stng_MemoVal").SetAsString(rules.text);
  settings.Post();
  CheckStored(store, rules);
}

bool RemoveStoredRules(ItemsStore& store) {
  dataset::Query& settings = FreshSettings(store);
  if (!LocateRules(settings)) return false;
  settings.Delete();
  CheckStored(store, std::nullopt);
  return true;
}
