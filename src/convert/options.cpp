#include "convert/options.h"

#include <charconv>
#include <map>
#include <set>
#include <string_view>

#include "convert/convert_error.h"
#include "platform/program_text.h"

const char* const kHelp = LV_TEXT(
    "convert",
    "Usage: lorvanta-convert [--db FILE] [--report] [--equivalent] [FILE...]\n"
    "       lorvanta-convert [--db FILE] --collect [--equivalent] [--lock-wait SECONDS] [FILE...]\n"
    "       lorvanta-convert [--db FILE] --check-table | --export-table\n"
    "       lorvanta-convert [--db FILE] --import-table FILE [--replace] [--lock-wait SECONDS]\n"
    "       lorvanta-convert [--db FILE] --collect --fill SCHEME [--lock-wait SECONDS] [FILE...]\n"
    "       lorvanta-convert [--db FILE] --fill SCHEME [--replace] [--lock-wait SECONDS]\n"
    "       lorvanta-convert [--db FILE] --rules SCHEME|FILE|off\n"
    "       lorvanta-convert [--db FILE] --explain [--equivalent] [FILE...]\n"
    "\n"
    "Reads pointed Hebrew text (UTF-8) from each FILE in turn, or from standard input\n"
    "when no FILE is given, and works it through the mapping table sign by sign, as\n"
    "the main window of Lorvanta does, and through the table's context rules when it\n"
    "has them. Each FILE is one run. A UTF-8 byte-order mark\n"
    "at the start of an input is dropped; anywhere else it is text. Input is read in\n"
    "blocks, so files of any size take little memory. Points and other attached\n"
    "characters before the first Hebrew letter of an input belong to no sign:\n"
    "--collect and --report pass them over; convert drops them too, unless the\n"
    "input holds no letter at all, and then looks them up as one sign.\n"
    "\n"
    "  (default)        convert: writes the phonetic rendering to standard output; a\n"
    "                   sign the table lacks comes out as \"#\".\n"
    "  --collect        input: adds every sign the table lacks as a new row with the\n"
    "                   rendering \"%\" (keys from the same counters as the program),\n"
    "                   and prints the message lines of the window's message list. Rows\n"
    "                   are committed in short batches; a line is printed only once\n"
    "                   its row is committed, so after any end of the run every\n"
    "                   \"toegevoegd\" line names a stored row. A sign another program\n"
    "                   stored meanwhile is reported \"bestaat al\"; one it deleted\n"
    "                   meanwhile is added again. A change the database does not take\n"
    "                   (a trigger that ignores it) is named so. Control characters\n"
    "                   in a sign are shown as \\t, \\n, \\r, \\xHH, a backslash as \\\\.\n"
    "  --report         coverage report, tab-separated, changing nothing: one line per\n"
    "                   distinct sign in order of first occurrence (sign, code points,\n"
    "                   count, first place FILE:LINE:COLUMN with the column counted in\n"
    "                   signs, rendering, and \"missing\" or \"equivalent: SIGN\" when the\n"
    "                   table lacks it), then the table's rows no sign used, then a\n"
    "                   summary line with the covered share in per cent. Every line\n"
    "                   has six fields, escaped as --export-table writes them.\n"
    "  --explain        prints every word of the input: the word, each sign with its\n"
    "                   table rendering, each context rule that fired (with its line\n"
    "                   in the stored rules) and what it changed, and the result after\n"
    "                   \"= \". A rendering that is nothing shows as \"(nothing)\", one\n"
    "                   that starts with a combining mark as its code (\\u0302).\n"
    "  --equivalent     with convert, --explain, --collect and --report: a sign without an exact\n"
    "                   row uses a row that is the same text with its marks in another\n"
    "                   order (canonically equivalent); exact rows always win, and\n"
    "                   --collect adds nothing for such a sign. Without it signs must\n"
    "                   match exactly, as in the program.\n"
    "  --check-table    lists signs that several rows hold (\"duplicate:\", the sign,\n"
    "                   its code points, the number of rows; a convert uses the first),\n"
    "                   groups of rows whose signs are canonically equivalent, and rows\n"
    "                   in Hebrew presentation forms whose decomposition is also a row.\n"
    "                   Exit status 0 when there is nothing to list, 1 when there is,\n"
    "                   2 when the table could not be checked.\n"
    "  --export-table   writes the whole table as tab-separated UTF-8 with a header:\n"
    "                   sign, rendering, title, notes, file path, subject key (rows\n"
    "                   that share a sign by title, then key). A tab,\n"
    "                   line break or backslash in a value is written \\t, \\n, \\r, \\\\;\n"
    "                   NULL is written \\N.\n"
    "  --import-table FILE\n"
    "                   adds a row for every sign of FILE (as --export-table writes it)\n"
    "                   that the table lacks, as --collect adds one, and reports each\n"
    "                   line as --collect does. A byte-order mark and the header line\n"
    "                   are passed over; an empty subject key is NULL. A malformed\n"
    "                   line is reported with its number on standard error and\n"
    "                   skipped; the exit status is then 1. A sign that no text makes\n"
    "                   (no Hebrew letter first, a second letter, a space, a Latin\n"
    "                   letter ...) and a rendering \\N are imported as they stand, so\n"
    "                   the table's round trip stays exact, each with a warning line on\n"
    "                   standard error ending \"(kept)\": a \\N rendering stays NULL,\n"
    "                   and such a sign converts to nothing until it gets a rendering.\n"
    "  --fill SCHEME    gives every row whose rendering is \"%\", empty or NULL the\n"
    "                   rendering that the transliteration scheme SCHEME composes for\n"
    "                   its sign: sbl-academic or sbl-simple (the SBL Handbook's\n"
    "                   academic and general-purpose styles, shipped in the folder\n"
    "                   Schemes beside the program), or the path of a scheme file of\n"
    "                   your own (copy a shipped one and change it). Rows are written\n"
    "                   in short committed batches; a row another program changed\n"
    "                   meanwhile is kept. Then reports each sign the scheme cannot\n"
    "                   compose (a character it does not name) and the counts filled,\n"
    "                   kept and could not compose; exit status 1 when some sign could\n"
    "                   not be composed.\n"
    "                   With --collect: a new sign gets the scheme's rendering instead\n"
    "                   of \"%\"; a sign it cannot compose keeps \"%\" and is reported.\n"
    "                   The scheme's context rules (SCHEME.rules beside it) are stored\n"
    "                   in the database too, in place of the table's, as --rules does;\n"
    "                   the last line says so. A scheme without them leaves the\n"
    "                   table's rules as they are.\n"
    "  --rules SCHEME|FILE\n"
    "                   stores context rules in the database, in place of the table's,\n"
    "                   and fills nothing: the rules of a shipped scheme (sbl-academic,\n"
    "                   sbl-simple) or a rules file of your own. Rules look at a word\n"
    "                   at a time (a shewa on its first letter, a dagesh after a vowel,\n"
    "                   ...); converting, the window and this program both apply them\n"
    "                   after the table's renderings. A file with a line that cannot be\n"
    "                   read is refused with FILE:LINE and the reason for each such\n"
    "                   line, and nothing is stored.\n"
    "  --rules off      removes the table's context rules: it converts sign by sign.\n"
    "  --replace        with --import-table: also gives a sign that exists the file's\n"
    "                   rendering when it differs, and reports it as replaced. Where\n"
    "                   rows share a sign, the file's lines for it go to those rows in\n"
    "                   the export's order (extra lines to the last), so exporting\n"
    "                   and importing again changes nothing. With --fill: gives every\n"
    "                   row the scheme's rendering.\n"
    "  --lock-wait SECONDS\n"
    "                   with --collect, --import-table and --fill: how long the run,\n"
    "                   opening the database included, waits while another program\n"
    "                   holds it (default 30).\n"
    "  --db FILE        the database file to use. Without it, the database Lorvanta\n"
    "                   itself uses: the setting \"DataBasePath\", else the default path\n"
    "                   in the data folder. Nothing is created and nothing is asked.\n"
    "  --help           this text.\n"
    "\n"
    "A write that fails (a full disk, a file or folder that may not be written, the\n"
    "database held by another program longer than --lock-wait, a file-size limit)\n"
    "ends --collect, --import-table and --fill with one line naming the reason and\n"
    "exit status 1; every row printed before is stored, nothing after it is.\n"
    "A database file that does not exist, is not a database or lacks the tables, an\n"
    "input that cannot be read, and input that is not valid UTF-8 (the error names\n"
    "the input and the byte offset) end the run with one line on standard error and\n"
    "exit status 1 (2 with --check-table); what was done before stays done. Wrong\n"
    "arguments, an option given twice among them, give exit status 2. Exit status 0\n"
    "means every input was done.\n");

namespace {

[[noreturn]] void Wrong(const std::string& message) {
  throw ConvertError(Formatted(Translated("convert", "%1 (see --help)"), {message}), 2);
}

const std::map<std::string, Command> kCommands = {
    {"--collect", Command::Collect},          {"--report", Command::Report},
    {"--explain", Command::Explain},          {"--check-table", Command::CheckTable},
    {"--export-table", Command::ExportTable}, {"--import-table", Command::ImportTable}};

std::chrono::seconds LockWait(std::string_view text) {
  int seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (error != std::errc() || end != text.data() + text.size() || seconds < 0)
    Wrong(Formatted(Translated("convert", "--lock-wait needs a whole number of seconds, not %1"),
                    {text}));
  return std::chrono::seconds(seconds);
}

void CheckCombination(const Options& options) {
  const bool readsText = options.command == Command::Convert ||
                         options.command == Command::Collect ||
                         options.command == Command::Report || options.command == Command::Explain;
  if (!readsText && !options.files.empty())
    Wrong(Formatted(Translated("convert", "no input FILE goes with this command: %1"),
                    {options.files.front()}));
  if (!readsText && options.equivalent)
    Wrong(
        Translated("convert", "--equivalent goes with convert, --explain, --collect or --report"));
  if (options.replace && options.command != Command::ImportTable &&
      options.command != Command::Fill)
    Wrong(Translated("convert", "--replace goes with --import-table or --fill"));
  const bool writes = options.command == Command::Collect ||
                      options.command == Command::ImportTable || options.command == Command::Fill;
  if (options.lockWait != mapping::ItemsWriter::kLockPatience && !writes)
    Wrong(Translated("convert", "--lock-wait goes with --collect, --import-table or --fill"));
}

}  // namespace

Options ParseArguments(int argc, const char* const* argv) {
  Options options;
  std::string chosen;
  std::set<std::string> given;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--help") {
      Options help;
      help.command = Command::Help;
      return help;
    }
    // A second --db or --import-table would silently win over the first.
    if (argument.starts_with("--") && !given.insert(argument).second)
      Wrong(Formatted(Translated("convert", "%1 is given more than once"), {argument}));
    if (const auto command = kCommands.find(argument); command != kCommands.end()) {
      if (!chosen.empty() && chosen != argument)
        Wrong(Formatted(Translated("convert", "%1 and %2 do not go together"), {chosen, argument}));
      chosen = argument;
      options.command = command->second;
      if (options.command == Command::ImportTable) {
        if (++i == argc) Wrong(Translated("convert", "--import-table needs a file name"));
        options.importFile = argv[i];
      }
    } else if (argument == "--fill") {
      if (++i == argc) Wrong(Translated("convert", "--fill needs a scheme"));
      options.fillScheme = argv[i];
    } else if (argument == "--rules") {
      if (++i == argc) Wrong(Translated("convert", "--rules needs a scheme, a file or off"));
      options.rules = argv[i];
    } else if (argument == "--equivalent") {
      options.equivalent = true;
    } else if (argument == "--replace") {
      options.replace = true;
    } else if (argument == "--lock-wait") {
      if (++i == argc) Wrong(Translated("convert", "--lock-wait needs a number of seconds"));
      options.lockWait = LockWait(argv[i]);
    } else if (argument == "--db") {
      if (++i == argc) Wrong(Translated("convert", "--db needs a file name"));
      options.database = argv[i];
    } else if (argument.starts_with("--")) {
      Wrong(Formatted(Translated("convert", "unknown option %1"), {argument}));
    } else {
      options.files.push_back(argument);
    }
  }
  if (options.fillScheme) {
    if (chosen.empty())
      options.command = Command::Fill;
    else if (options.command != Command::Collect)
      Wrong(Translated("convert", "--fill goes alone or with --collect"));
    else if (options.equivalent)
      Wrong(Translated("convert", "--collect --fill does not go with --equivalent"));
  }
  if (options.rules) {
    if (!chosen.empty() || options.fillScheme) Wrong(Translated("convert", "--rules goes alone"));
    options.command = Command::Rules;
  }
  CheckCombination(options);
  return options;
}
