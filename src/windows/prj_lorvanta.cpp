// The program's entry point: title, toolkit, first start-up stage, main
// window, event loop until the main window closes.
#include "app/cls_appinit.h"
#include "toolkit/application.h"
#include "windows/frm_items.h"

int main(int argc, char** argv) {
  toolkit::Application application(argc, argv);
  TAppInit::InitializeApp();
  return application.Run(new TfrmItems());
}
