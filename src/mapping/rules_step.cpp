#include "mapping/rules_step.h"

#include "data/items_row.h"

namespace mapping {

std::optional<StoredRules> CurrentRules(TDatModMain& module) {
  return ReadThroughModule(module, [](sqlite::Database& db) { return ReadStoredRules(db); });
}

void PutRules(TDatModMain& module, const std::optional<StoredRules>& rules) {
  ReadThroughModule(module, [&](sqlite::Database&) {
    if (rules)
      StoreRules(module, *rules);
    else
      RemoveStoredRules(module);
    return true;
  });
}

void StoreRulesAsStep(TDatModMain& module, const std::string& label,
                      const std::optional<StoredRules>& rules) {
  const ItemsStep step(module, label);
  RulesChange change{CurrentRules(module), rules};
  PutRules(module, rules);
  if (module.itemsListener) module.itemsListener->RulesChanged(change);
}

bool SameRules(const std::optional<StoredRules>& a, const std::optional<StoredRules>& b) {
  if (!a || !b) return !a && !b;
  return a->source == b->source && a->text == b->text;
}

}  // namespace mapping
