#include "gui/app_fixture.h"

#include <QElapsedTimer>

#include "app/cls_appinit.h"
#include "app/globals.h"
#include "data/datamodule.h"
#include "toolkit/application.h"

void SettleUntilRead() {
  QElapsedTimer waited;
  waited.start();
  while (MainDataMod && !MainDataMod->SQLQryItems.AllRead() && waited.elapsed() < 10'000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  ASSERT_TRUE(!MainDataMod || MainDataMod->SQLQryItems.AllRead()) << "the window read no rest";
  Settle();
}

AppTest::AppTest() : localAppData_("localappdata", root_.Path()) {
  ResetStartupGlobals();
  dialogs_.yesNoAnswers = {true};
  TAppInit::InitializeApp(context_);
  EXPECT_FALSE(qInd_ProblDataBase);
  dialogs_.shown.clear();
  files_.copies = 0;
  files_.copyTargets.clear();
}

AppTest::~AppTest() {
  toolkit::DestroyApplicationWindows();
  ResetStartupGlobals();
}

void AppTest::Restart() {
  toolkit::DestroyApplicationWindows();
  ResetStartupGlobals();
  TAppInit::InitializeApp(context_);
}

void AppTest::Connect() {
  MainDataMod = std::make_unique<TDatModMain>(context_.paths.dataBaseFile, context_);
  MainDataMod->InitTables();
}
