#include "convert/options.h"

#include <map>
#include <set>

#include "convert/convert_error.h"

const char* const kHelp =
    "Usage: lorvanta-convert [--db FILE] [--collect | --report] [--equivalent] [FILE...]\n"
    "       lorvanta-convert [--db FILE] --check-table | --export-table\n"
    "       lorvanta-convert [--db FILE] --import-table FILE [--replace]\n"
    "\n"
    "Reads pointed Hebrew text (UTF-8) from each FILE in turn, or from standard input\n"
    "when no FILE is given, and works it through the mapping table sign by sign, as\n"
    "the main window of Lorvanta does. Each FILE is one run. A UTF-8 byte-order mark\n"
    "at the start of an input is dropped; anywhere else it is text. Input is read in\n"
    "blocks, so files of any size take little memory.\n"
    "\n"
    "  (default)        convert: writes the phonetic rendering to standard output; a\n"
    "                   sign the table lacks comes out as \"#\".\n"
    "  --collect        input: adds every sign the table lacks as a new row with the\n"
    "                   rendering \"%\" (one committed row at a time, keys from the same\n"
    "                   counters as the program), and prints the message lines of the\n"
    "                   window's message list.\n"
    "  --report         coverage report, tab-separated, changing nothing: one line per\n"
    "                   distinct sign in order of first occurrence (sign, code points,\n"
    "                   count, first place FILE:LINE:COLUMN with the column counted in\n"
    "                   signs, rendering, and \"missing\" or \"equivalent: SIGN\" when the\n"
    "                   table lacks it), then the table's rows no sign used, then a\n"
    "                   summary line with the covered share in per cent. Every line\n"
    "                   has six fields, escaped as --export-table writes them.\n"
    "  --equivalent     with convert, --collect and --report: a sign without an exact\n"
    "                   row uses a row that is the same text with its marks in another\n"
    "                   order (canonically equivalent); exact rows always win, and\n"
    "                   --collect adds nothing for such a sign. Without it signs must\n"
    "                   match exactly, as in the program.\n"
    "  --check-table    lists groups of rows whose signs are canonically equivalent,\n"
    "                   and rows in Hebrew presentation forms whose decomposition is\n"
    "                   also a row. Exit status 0 when there is nothing to list, 1 when\n"
    "                   there is, 2 when the table could not be checked.\n"
    "  --export-table   writes the whole table as tab-separated UTF-8 with a header:\n"
    "                   sign, rendering, title, notes, file path, subject key. A tab,\n"
    "                   line break or backslash in a value is written \\t, \\n, \\r, \\\\;\n"
    "                   NULL is written \\N.\n"
    "  --import-table FILE\n"
    "                   adds a row for every sign of FILE (as --export-table writes it)\n"
    "                   that the table lacks, as --collect adds one, and reports each\n"
    "                   line. A malformed line is reported with its number on standard\n"
    "                   error and skipped; the exit status is then 1.\n"
    "  --replace        with --import-table: also gives a sign that exists the file's\n"
    "                   rendering when it differs, and reports it as replaced.\n"
    "  --db FILE        the database file to use. Without it, the database Lorvanta\n"
    "                   itself uses: the setting \"DataBasePath\", else the default path\n"
    "                   in the data folder. Nothing is created and nothing is asked.\n"
    "  --help           this text.\n"
    "\n"
    "A database file that does not exist, is not a database or lacks the tables, an\n"
    "input that cannot be read, and input that is not valid UTF-8 (the error names\n"
    "the input and the byte offset) end the run with one line on standard error and\n"
    "exit status 1 (2 with --check-table); what was done before stays done. Wrong\n"
    "arguments, an option given twice among them, give exit status 2. Exit status 0\n"
    "means every input was done.\n";

namespace {

[[noreturn]] void Wrong(const std::string& message) {
  throw ConvertError(message + " (see --help)", 2);
}

const std::map<std::string, Command> kCommands = {{"--collect", Command::Collect},
                                                  {"--report", Command::Report},
                                                  {"--check-table", Command::CheckTable},
                                                  {"--export-table", Command::ExportTable},
                                                  {"--import-table", Command::ImportTable}};

void CheckCombination(const Options& options) {
  const bool readsText = options.command == Command::Convert ||
                         options.command == Command::Collect || options.command == Command::Report;
  if (!readsText && !options.files.empty())
    Wrong("no input FILE goes with this command: " + options.files.front());
  if (!readsText && options.equivalent)
    Wrong("--equivalent goes with convert, --collect or --report");
  if (options.replace && options.command != Command::ImportTable)
    Wrong("--replace goes with --import-table only");
}

}  // namespace

Options ParseArguments(int argc, const char* const* argv) {
  Options options;
  std::string chosen;
  std::set<std::string> given;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--help") return Options{Command::Help, {}, false, false, {}, {}};
    // A second --db or --import-table would silently win over the first.
    if (argument.starts_with("--") && !given.insert(argument).second)
      Wrong(argument + " is given more than once");
    if (const auto command = kCommands.find(argument); command != kCommands.end()) {
      if (!chosen.empty() && chosen != argument)
        Wrong(chosen + " and " + argument + " do not go together");
      chosen = argument;
      options.command = command->second;
      if (options.command == Command::ImportTable) {
        if (++i == argc) Wrong("--import-table needs a file name");
        options.importFile = argv[i];
      }
    } else if (argument == "--equivalent") {
      options.equivalent = true;
    } else if (argument == "--replace") {
      options.replace = true;
    } else if (argument == "--db") {
      if (++i == argc) Wrong("--db needs a file name");
      options.database = argv[i];
    } else if (argument.starts_with("--")) {
      Wrong("unknown option " + argument);
    } else {
      options.files.push_back(argument);
    }
  }
  CheckCombination(options);
  return options;
}
