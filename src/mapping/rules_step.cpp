/*
 * Writes or removes a table's stored rules through the items store. StoreRulesAsStep does this
 * inside an ItemsStep and then tells the store's listener the old and new rules.
 */
#include "mapping/rules_step.h"

#include "data/items_row.h"
#include "data/items_store.h"

namespace mapping {

void PutRules(ItemsStore& store, const std::optional<StoredRules>& rules) {
  if (rules)
    StoreRules(store, *rules);
  else
    RemoveStoredRules(store);
}

void StoreRulesAsStep(ItemsStore& store, const std::string& label,
                      const std::optional<StoredRules>& rules) {
  const ItemsStep step(store, label);
  // The old rules are read before PutRules overwrites them.
  RulesChange change{ReadStoredRules(store), rules};
  PutRules(store, rules);
  if (store.itemsListener) store.itemsListener->RulesChanged(change);
}

bool SameRules(const std::optional<StoredRules>& a, const std::optional<StoredRules>& b) {
  if (!a || !b) return !a && !b;
  return a->source == b->source && a->text == b->text;
}

}  // namespace mapping
