#include "support/startup_fixture.h"

#include "app/cls_appinit.h"
#include "app/globals.h"
#include "common/hv_inifile.h"
#include "data/data_folder.h"

void ResetStartupGlobals() {
  qPathToAppDataDir.clear();
  qPathToIniDir.clear();
  qPathToDataBaseFile.clear();
  qPathToDataBaseDir.clear();
  qPathToRepoDir.clear();
  gPathToIniDir.clear();
  qIniPropStorage.reset();
  qCurrAppMigration = 0;
  qInd_ProblDataBase = false;
}

StartupTest::StartupTest()
    : localAppData_("localappdata", root_.Path()), templateFile_(root_ / "template.db") {
  WriteFile(templateFile_, "empty database");
  files_.copySources[TemplateDataBaseFile()] = templateFile_;
  ResetStartupGlobals();
}

StartupTest::~StartupTest() {
  ResetStartupGlobals();
}

void StartupTest::RunInitializeApp() {
  ResetStartupGlobals();
  TAppInit::InitializeApp();
}
