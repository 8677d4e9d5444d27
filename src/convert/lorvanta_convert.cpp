// lorvanta-convert: the transliteration of the main window for whole files,
// through the same engine and mapping table, and the table's own commands.
// Here the process is made ready for a run; the run is the library's
// (convert/run.h), which the tests and fuzz targets link as well.
#include <clocale>
#include <iostream>

#include "common/app_context.h"
#include "common/dialogs.h"
#include "convert/run.h"
#include "platform/command_line.h"
#include "platform/console.h"
#include "platform/text_language.h"
#include "texts/installed_translation.h"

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
  return RunConverter(arguments.Count(), arguments.Values(), context, dialogs);
}
