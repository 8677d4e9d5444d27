// lorvanta-convert: the transliteration of the main window for whole files,
// through the same engine and mapping table, and the table's own commands.
#include <clocale>
#include <iostream>

#include "common/app_context.h"
#include "convert/commands.h"
#include "convert/convert_error.h"
#include "convert/options.h"
#include "platform/command_line.h"
#include "platform/console.h"
#include "platform/environment.h"
#include "platform/program_text.h"
#include "texts/installed_translation.h"

namespace {

int Run(const Options& options, const AppContext& context, ConsoleDialogs& dialogs) {
  switch (options.command) {
    case Command::Help:
      std::cout << Translated("convert", kHelp);
      return 0;
    case Command::Convert:
      return RunConvert(options, context);
    case Command::Collect:
      return RunCollect(options, context, dialogs);
    case Command::Report:
      return RunReport(options, context);
    case Command::Explain:
      return RunExplain(options, context);
    case Command::CheckTable:
      return RunCheckTable(options, context);
    case Command::ExportTable:
      return RunExportTable(options, context);
    case Command::ImportTable:
      return RunImportTable(options, context, dialogs);
    case Command::Fill:
      return RunFill(options, context, dialogs);
    case Command::Rules:
      return RunRules(options, context, dialogs);
  }
  return 2;
}

int Failed(const std::string& message, int status) {
  std::cout.flush();  // what was done before the problem still goes out
  std::cerr << "lorvanta-convert: " << message << '\n';
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  platform::OpenClosedStandardStreams();  // before anything else takes their numbers
  platform::FailWritesPastFileSizeLimit();
  std::setlocale(LC_ALL, "");
  platform::UseBinaryStandardStreams();
  std::ios::sync_with_stdio(false);
  platform::Utf8Arguments arguments(argc, argv);
  ConsoleDialogs dialogs("lorvanta-convert: ");
  // The run's context, handed to every command; what goes deeper sees it
  // through Files() and Dialogs().
  const AppContext context = ProgramContext(dialogs);
  const InstalledContext installed(context);
  // The locale alone decides, so that LC_ALL=C gives a script the same lines everywhere.
  const InstalledTranslation translation(LocaleLanguage(), context.paths.exeDir);
  if (!translation.Problem().empty())
    std::cerr << "lorvanta-convert: " << translation.Problem() << '\n';
  Options options;
  try {
    options = ParseArguments(arguments.Count(), arguments.Values());
  } catch (const ConvertError& error) {
    return Failed(error.what(), error.Status());
  }
  // --check-table keeps 1 for what it found, as grep does.
  const int trouble = options.command == Command::CheckTable ? 2 : 1;
  try {
    const int status = Run(options, context, dialogs);
    FlushOutput();
    return status;
  } catch (const std::exception& error) {
    return Failed(error.what(), trouble);
  }
}
