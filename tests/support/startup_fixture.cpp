/*
 * Gives each start-up test a fresh temporary root set as "localappdata", with the template
 * database read from a small file. Start-up globals are cleared before, between and after runs, so
 * no test sees another's state.
 */
#include "support/startup_fixture.h"

#include "app/cls_appinit.h"
#include "app/globals.h"
#include "common/hv_inifile.h"
#include "support/database_fixture.h"

void ResetStartupGlobals() {
  TAppInit::FinalizeApp();  // the data module, the settings object, the context kept
  qPathToAppDataDir.clear();
  qPathToIniDir.clear();
  qPathToDataBaseFile.clear();
  qPathToDataBaseDir.clear();
  qPathToRepoDir.clear();
  gPathToIniDir.clear();
  qCurrAppMigration = 0;
  qInd_ProblDataBase = false;
}

StartupTest::StartupTest()
    : localAppData_("localappdata", root_.Path()), templateFile_(root_ / "template.db") {
  WriteFile(templateFile_, "empty database");
  // Any copy from the template database path reads this small file instead, through RiggedFiles'
  // copySources.
  files_.copySources[TemplateDatabase()] = templateFile_;
  ResetStartupGlobals();
}

StartupTest::~StartupTest() {
  ResetStartupGlobals();
}

void StartupTest::RunInitializeApp() {
  // Resetting first lets a second call within one test start as a fresh process would.
  ResetStartupGlobals();
  TAppInit::InitializeApp(context_);
}
