// The program's entry point: title, toolkit, first start-up stage, main
// window, event loop until the main window closes, and the end of the run.
#include "app/cls_appinit.h"
#include "platform/console.h"
#include "toolkit/application.h"
#include "windows/frm_items.h"

int main(int argc, char** argv) {
  // A settings file must not take the number of a closed standard output.
  platform::OpenClosedStandardStreams();
  platform::FailWritesPastFileSizeLimit();
  toolkit::Application application(argc, argv);
  TAppInit::InitializeApp();
  const int status = application.Run(new TfrmItems());
  // Newest first: the windows store their geometry and let go of the data,
  // then the data module makes its final commit while the dialogs can still
  // show a failure, and the toolkit goes last.
  toolkit::DestroyApplicationWindows();
  TAppInit::FinalizeApp();
  return status;
}
