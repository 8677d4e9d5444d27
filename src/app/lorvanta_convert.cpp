// lorvanta-convert: the transliteration of the main window for whole files,
// through the same engine and data module.
#include <clocale>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/cls_appinit.h"
#include "app/globals.h"
#include "app/items_sign_table.h"
#include "common/dialogs.h"
#include "common/text_codec.h"
#include "data/datamodule.h"
#include "platform/app_error.h"
#include "platform/command_line.h"
#include "platform/console.h"
#include "platform/file_system.h"

namespace {

const char* const kHelp =
    "Usage: lorvanta-convert [--db FILE] [--collect] [FILE...]\n"
    "\n"
    "Reads pointed Hebrew text (UTF-8) from each FILE in turn, or from standard input\n"
    "when no FILE is given, and works it through the mapping table sign by sign, as\n"
    "the main window of Lorvanta does.\n"
    "\n"
    "  (default)   convert: writes the phonetic rendering to standard output; a sign\n"
    "              the table lacks comes out as \"#\".\n"
    "  --collect   input: adds every sign the table lacks as a new row with the\n"
    "              rendering \"%\" (one committed row at a time, keys from the same\n"
    "              counters as the program), and prints the message lines of the\n"
    "              window's message list.\n"
    "  --db FILE   the database file to use. Without it, the database Lorvanta itself\n"
    "              uses: the setting \"DataBasePath\", else the default path in the\n"
    "              data folder. Nothing is created and nothing is asked.\n"
    "  --help      this text.\n"
    "\n"
    "A database file that does not exist, is not a database or lacks the tables, and\n"
    "input that is not valid UTF-8 (the error names the file and the byte offset),\n"
    "end the run with one line on standard error and exit status 1; wrong arguments\n"
    "give exit status 2. Exit status 0 means every file was done.\n";

struct Options {
  std::optional<std::string> database;
  bool collect = false;
  std::vector<std::string> files;
};

[[noreturn]] void Fail(const std::string& message, int status = 1) {
  std::cerr << "lorvanta-convert: " << message << '\n';
  std::exit(status);
}

Options ParseArguments(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--help") {
      std::cout << kHelp;
      std::exit(0);
    } else if (argument == "--collect") {
      options.collect = true;
    } else if (argument == "--db") {
      if (++i == argc) Fail("--db needs a file name (see --help)", 2);
      options.database = argv[i];
    } else if (argument.starts_with("--")) {
      Fail("unknown option " + argument + " (see --help)", 2);
    } else {
      options.files.push_back(argument);
    }
  }
  return options;
}

std::string ReadInput(const std::string& file) {
  if (file.empty()) {
    std::string bytes{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    return bytes;
  }
  try {
    return platform::ReadWholeFile(file);
  } catch (const AppError& error) {
    Fail(error.what());
  }
}

std::unique_ptr<TDatModMain> OpenDatabase(const std::string& path, ConsoleDialogs& dialogs) {
  if (!platform::Files().FileExists(path)) Fail("the database file does not exist: " + path);
  qPathToDataBaseFile = path;
  dialogs.quiet = true;
  auto module = std::make_unique<TDatModMain>();
  try {
    module->InitTables();
  } catch (const std::exception& error) {
    Fail("cannot use the database " + path + ": " + dialogs.first.value_or(error.what()));
  }
  if (dialogs.first) Fail("cannot use the database " + path + ": " + *dialogs.first);
  dialogs.quiet = false;
  return module;
}

}  // namespace

int main(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  std::ios::sync_with_stdio(false);
  platform::UseBinaryStandardStreams();
  platform::Utf8Arguments arguments(argc, argv);
  const Options options = ParseArguments(arguments.Count(), arguments.Values());
  ConsoleDialogs dialogs("lorvanta-convert: ");
  ScopedDialogs installed(dialogs);
  const auto module = OpenDatabase(options.database.value_or(TAppInit::DataBaseFileInUse()), dialogs);

  TItemsSignTable table(*module, [](const std::string& message) { std::cout << message << '\n'; });
  const std::vector<std::string> files = options.files.empty() ? std::vector<std::string>{""} : options.files;
  for (const std::string& file : files) {
    const std::string bytes = ReadInput(file);
    if (const auto offset = FirstInvalidUtf8(bytes))
      Fail((file.empty() ? std::string("standard input") : file) + ": invalid UTF-8 at byte offset " +
           std::to_string(*offset));
    try {
      if (options.collect) {
        std::cout << "Bezig met Invoeren....\n";
        engine::doOmzetten(Utf8ToUtf16(bytes), engine::bewerk::input, table);
        std::cout << "Invoeren afgerond\n";
      } else {
        std::cout << Utf16ToUtf8(engine::doOmzetten(Utf8ToUtf16(bytes), engine::bewerk::search, table));
      }
    } catch (const std::exception& error) {
      Fail(error.what());
    }
  }
  std::cout.flush();
  if (!std::cout) Fail("cannot write the output");
  return dialogs.first ? 1 : 0;
}
