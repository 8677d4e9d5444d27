#pragma once
// The user's changes to a table's context rules as steps of the undo
// history: each is stored (or the rules removed) through the items store,
// committed at once, and told to the store's listener as one step with its
// label, so that Edit -> Undo takes it back as it takes back a posted row.
// A failed store raises what the store raises, and nothing is told.
#include <optional>
#include <string>

#include "data/stored_rules.h"

class ItemsStore;

namespace mapping {

// Stores `rules` in place of the table's, or removes them for nullopt.
void PutRules(ItemsStore& store, const std::optional<StoredRules>& rules);

// PutRules as one step of the user's named `label`.
void StoreRulesAsStep(ItemsStore& store, const std::string& label,
                      const std::optional<StoredRules>& rules);

bool SameRules(const std::optional<StoredRules>& a, const std::optional<StoredRules>& b);

}  // namespace mapping
