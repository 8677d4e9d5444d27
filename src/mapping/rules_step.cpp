#include "mapping/rules_step.h"

#include "data/datamodule.h"
#include "data/items_row.h"

namespace mapping {

void PutRules(TDatModMain& module, const std::optional<StoredRules>& rules) {
  if (rules)
    StoreRules(module, *rules);
  else
    RemoveStoredRules(module);
}

void StoreRulesAsStep(TDatModMain& module, const std::string& label,
                      const std::optional<StoredRules>& rules) {
  const ItemsStep step(module, label);
  RulesChange change{ReadStoredRules(module), rules};
  PutRules(module, rules);
  if (module.itemsListener) module.itemsListener->RulesChanged(change);
}

bool SameRules(const std::optional<StoredRules>& a, const std::optional<StoredRules>& b) {
  if (!a || !b) return !a && !b;
  return a->source == b->source && a->text == b->text;
}

}  // namespace mapping
