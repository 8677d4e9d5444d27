#include "convert/run.h"

#include <iostream>

#include "common/app_context.h"
#include "common/dialogs.h"
#include "convert/commands.h"
#include "convert/convert_error.h"
#include "convert/options.h"
#include "platform/program_text.h"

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

int RunConverter(int argc, const char* const* argv, const AppContext& context,
                 ConsoleDialogs& dialogs) {
  Options options;
  try {
    options = ParseArguments(argc, argv);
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
