// --rules, and the context rules --fill stores with its scheme.
#include <iostream>

#include "common/app_context.h"
#include "convert/commands.h"
#include "convert/database_access.h"
#include "convert/options.h"
#include "data/items_store.h"
#include "data/stored_rules.h"
#include "mapping/rules_file.h"
#include "platform/program_text.h"

namespace {

std::string Counted(const RulesToStore& rules) {
  std::string counts = rules.count == 1 ? Translated("convert", "1 rule")
                                        : Formatted(Translated("convert", "%1 rules"),
                                                    {std::to_string(rules.count)});
  if (rules.switchedOff > 0)
    counts +=
        Formatted(Translated("convert", ", %1 switched off"), {std::to_string(rules.switchedOff)});
  return counts;
}

}  // namespace

ConvertError RulesRefused(const mapping::RulesError& error) {
  std::string message;
  for (const mapping::RuleError& line : error.Errors())
    message += (message.empty() ? "" : "\nlorvanta-convert: ") + mapping::RuleErrorText(line);
  return ConvertError(message);
}

RulesToStore ReadRulesFile(const std::string& path, const std::string& source) {
  try {
    return mapping::ReadRulesToStore(path, source);
  } catch (const mapping::RulesError& error) {
    throw RulesRefused(error);
  }
}

std::string SchemeDir(const AppContext& context) {
  return mapping::SchemeFolderIn(context.paths.exeDir);
}

std::optional<RulesToStore> RulesOfScheme(const std::string& schemeArgument,
                                          const AppContext& context) {
  try {
    return mapping::RulesOfScheme(schemeArgument, SchemeDir(context));
  } catch (const mapping::RulesError& error) {
    throw RulesRefused(error);
  }
}

void StoreSchemeRules(ItemsStore& store, const std::optional<RulesToStore>& rules) {
  if (!rules) return;
  StoreRules(store, rules->stored);
  std::cout << Formatted(Translated("convert", "context rules stored: %1 (%2)"),
                         {rules->stored.source, Counted(*rules)})
            << '\n';
}

int RunRules(const Options& options, const AppContext& context, ConsoleDialogs& dialogs) {
  const std::string& argument = *options.rules;
  if (argument == "off") {
    const auto module =
        OpenDataModule(DatabasePath(options, context), context, dialogs, options.lockWait);
    std::cout << (RemoveStoredRules(*module)
                      ? Translated("convert",
                                   "context rules removed: the table converts sign by sign")
                      : Translated("convert", "the table has no context rules"))
              << '\n';
    return dialogs.first ? 1 : 0;
  }
  const RulesToStore rules =
      ReadRulesFile(mapping::RulesFilePath(argument, SchemeDir(context)), argument);
  const auto module =
      OpenDataModule(DatabasePath(options, context), context, dialogs, options.lockWait);
  StoreSchemeRules(*module, rules);
  return dialogs.first ? 1 : 0;
}
