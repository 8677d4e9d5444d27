#pragma once
// The context rules a table carries, kept in its database so that a backup
// and a restore carry them too: one row of TheSettings named
// kContextRulesSetting, the rules' text in stng_MemoVal and where they came
// from (a scheme's name or a file's path) in stng_TextVal. The text is kept
// as it was given, comments and switched-off rules included; reading it into
// rules is the mapping layer's job (mapping/rules_file.h).
//
// Reads go through any connection; stores and removals go through the
// store's settings query (the data module's, which the Settings window's
// edits go through too), each written and committed at once. A database
// error is raised with SQLite's reason; a write the store refuses raises its
// reason.
#include <optional>
#include <string>
#include <string_view>

class ItemsStore;
namespace sqlite {
class Database;
}

inline constexpr std::string_view kContextRulesSetting = "ContextRules";

struct StoredRules {
  std::string source;  // "sbl-academic", or the path of the file they came from
  std::string text;
};

// The rules stored in the file `db` is open on; nullopt when it has none.
std::optional<StoredRules> ReadStoredRules(sqlite::Database& db);
// The same through the store's connection, letting go of the read lock
// after, as the data module's queries do, so that other programs can write
// meanwhile.
std::optional<StoredRules> ReadStoredRules(ItemsStore& store);

// Stores `rules` in place of any the table had.
void StoreRules(ItemsStore& store, const StoredRules& rules);

// Removes the table's rules; false when it had none.
bool RemoveStoredRules(ItemsStore& store);
