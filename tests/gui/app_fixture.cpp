#include "gui/app_fixture.h"

#include "app/cls_appinit.h"
#include "app/globals.h"
#include "data/datamodule.h"
#include "toolkit/application.h"

AppTest::AppTest() : localAppData_("localappdata", root_.Path()) {
  ResetStartupGlobals();
  dialogs_.yesNoAnswers = {true};
  TAppInit::InitializeApp();
  EXPECT_FALSE(qInd_ProblDataBase);
  dialogs_.shown.clear();
  files_.copies = 0;
  files_.copyTargets.clear();
}

AppTest::~AppTest() {
  toolkit::DestroyApplicationWindows();
  MainDataMod.reset();
  ResetStartupGlobals();
}

void AppTest::Restart() {
  toolkit::DestroyApplicationWindows();
  MainDataMod.reset();
  ResetStartupGlobals();
  TAppInit::InitializeApp();
}

void AppTest::Connect() {
  MainDataMod = std::make_unique<TDatModMain>();
  MainDataMod->InitTables();
}
