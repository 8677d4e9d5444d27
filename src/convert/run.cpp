#include "convert/run.h"

#include <iostream>

#include "common/dialogs.h"
#include "convert/commands.h"
#include "convert/convert_error.h"
#include "convert/options.h"
#include "platform/program_text.h"

namespace {

int Run(const Options& options, ConsoleDialogs& dialogs) {
  switch (options.command) {
    case Command::Help:
      std::cout << Translated("convert", kHelp);
      return 0;
    case Command::Convert:
      return RunConvert(options);
    case Command::Collect:
      return RunCollect(options, dialogs);
    case Command::Report:
      return RunReport(options);
    case Command::Explain:
      return RunExplain(options);
    case Command::CheckTable:
      return RunCheckTable(options);
    case Command::ExportTable:
      return RunExportTable(options);
    case Command::ImportTable:
      return RunImportTable(options, dialogs);
    case Command::Fill:
      return RunFill(options, dialogs);
    case Command::Rules:
      return RunRules(options, dialogs);
  }
  return 2;
}

int Failed(const std::string& message, int status) {
  std::cout.flush();  // what was done before the problem still goes out
  std::cerr << "lorvanta-convert: " << message << '\n';
  return status;
}

}  // namespace

int RunConverter(int argc, const char* const* argv, ConsoleDialogs& dialogs) {
  Options options;
  try {
    options = ParseArguments(argc, argv);
  } catch (const ConvertError& error) {
    return Failed(error.what(), error.Status());
  }
  // --check-table keeps 1 for what it found, as grep does.
  const int trouble = options.command == Command::CheckTable ? 2 : 1;
  try {
    const int status = Run(options, dialogs);
    FlushOutput();
    return status;
  } catch (const std::exception& error) {
    return Failed(error.what(), trouble);
  }
}
