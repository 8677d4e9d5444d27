// --fill: renderings composed from a transliteration scheme, for the rows
// nobody has filled in, and for the signs --collect adds.
#include <iostream>

#include "common/app_context.h"
#include "convert/commands.h"
#include "convert/database_access.h"
#include "convert/options.h"
#include "data/items_store.h"
#include "mapping/fields.h"
#include "mapping/items_writer.h"
#include "mapping/scheme_fill.h"
#include "platform/program_text.h"

namespace {

std::string NotComposedLine(const std::string& sign, const std::string& problem) {
  return Formatted(Translated("convert", "could not compose %1 (%2): %3"),
                   {sign, mapping::CodePoints(sign), problem});
}

}  // namespace

mapping::Scheme LoadScheme(const std::string& argument, const AppContext& context) {
  try {
    return mapping::Scheme::Load(mapping::SchemeFilePath(argument, SchemeDir(context)));
  } catch (const mapping::SchemeError& error) {
    throw ConvertError(error.what());
  }
}

void SchemeCollector::Collect(std::string_view sign) {
  mapping::Scheme::Composition composed;
  if (!writer_.Holds(sign)) composed = scheme_.Compose(sign);  // else told "bestaat al"
  if (composed.rendering) {
    writer_.Add(mapping::ItemValues{std::string(sign), std::move(*composed.rendering)});
    return;
  }
  if (!composed.problem.empty()) {
    ++notComposed_;
    writer_.Say(NotComposedLine(std::string(sign), composed.problem));
  }
  writer_.Collect(sign);
}

int RunFill(const Options& options, const AppContext& context, ConsoleDialogs& dialogs) {
  const mapping::Scheme scheme = LoadScheme(*options.fillScheme, context);
  const std::optional<RulesToStore> rules = RulesOfScheme(*options.fillScheme, context);
  const auto module =
      OpenDataModule(DatabasePath(options, context), context, dialogs, options.lockWait);
  const mapping::FillPlan plan = mapping::PlanFill(*module, scheme, options.replace);
  // Only the counts are told, not a line for each row filled.
  mapping::ItemsWriter writer(*module, {[](std::string_view) {}, [](const std::string&) {}},
                              options.lockWait);
  const mapping::FillReport report = mapping::WriteFill(writer, plan);
  for (const auto& [sign, problem] : report.notComposed)
    std::cout << NotComposedLine(sign, problem) << '\n';
  std::cout << Formatted(Translated("convert", "filled %1, kept %2, could not compose %3"),
                         {std::to_string(report.filled), std::to_string(report.kept),
                          std::to_string(report.notComposed.size())})
            << '\n';
  StoreSchemeRules(*module, rules);
  return report.notComposed.empty() && !dialogs.first ? 0 : 1;
}
