// The program's entry point: title, toolkit, the run's context, the
// language of its texts, first start-up stage, main window, event loop until
// the main window closes, and the end of the run.
#include "app/cls_appinit.h"
#include "app/window_language.h"
#include "common/app_context.h"
#include "platform/console.h"
#include "texts/installed_translation.h"
#include "toolkit/application.h"
#include "windows/frm_items.h"

int main(int argc, char** argv) {
  // A settings file must not take the number of a closed standard output.
  platform::OpenClosedStandardStreams();
  platform::FailWritesPastFileSizeLimit();
  toolkit::Application application(argc, argv);
  // The run's context: handed to start-up, which fills in its paths (the q...
  // globals) and hands it to the data module; the windows see it through
  // the globals, Files() and Dialogs().
  const AppContext context = ProgramContext(application.Dialogs());
  const InstalledContext installed(context);
  // Before the first text: start-up's own questions are in the language too.
  const InstalledTranslation translation(WindowLanguage(), context.paths.exeDir);
  if (!translation.Problem().empty()) context.dialogs.ShowMessage(translation.Problem());
  TAppInit::InitializeApp(context);
  const int status = application.Run(new TfrmItems());
  // Newest first: the windows store their geometry and let go of the data,
  // then the data module makes its final commit while the dialogs can still
  // show a failure in the run's language, and the toolkit goes last.
  toolkit::DestroyApplicationWindows();
  TAppInit::FinalizeApp();
  return status;
}
