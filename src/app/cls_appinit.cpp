#include "app/cls_appinit.h"

#include "app/cls_migrate.h"
#include "app/globals.h"
#include "common/ZL_Conversie.h"
#include "common/dialogs.h"
#include "common/hv_inifile.h"
#include "data/data_folder.h"
#include "data/datamodule.h"
#include "platform/app_error.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/program_text.h"

namespace {

const std::string kCRLF = "\r\n";
// More Items rows than a window shows at once, few enough to read in a
// moment: the window shows them, and reads the others once it is painted.
constexpr int kItemsFirstPart = 1024;

// Settings writes during start-up must not stop it; the user hears why the
// setting did not stick.
void WriteSettingReported(const std::string& key, const std::string& value) {
  try {
    qIniPropStorage->WriteIniString(key, value);
  } catch (const AppError& error) {
    Dialogs().ShowMessage(Translated("startup", "The settings file could not be written:") + kCRLF +
                          error.what());
  }
}

}  // namespace

bool TAppInit::CreateTheDir(const std::string& aDir, const std::string& aWord) {
  if (platform::Files().DirectoryExists(aDir)) return false;
  if (const platform::FileResult created = platform::Files().CreateDirectories(aDir); !created) {
    Dialogs().ShowMessage(WithReason(
        Formatted(
            Translated("startup", "Failed to create %1 directory !\r\nPlease check permissions"),
            {aWord}),
        created.Reason()));
    return false;
  }
  Dialogs().ShowMessage(Formatted(Translated("startup", "Created new %1 directory"), {aWord}));
  return true;
}

void TAppInit::InitializeApp() {
  qPathToAppDataDir = AppDataDir();
  CreateTheDir(qPathToAppDataDir, Translated("startup", "Appdata"));
  if (platform::Files().DirectoryExists(qPathToAppDataDir)) {
    qPathToIniDir = pathCombine(qPathToAppDataDir, cns_DataDirIni);
    CreateTheDir(qPathToIniDir, Translated("startup", "Inifile"));
  }
  gPathToIniDir = qPathToIniDir;
  qIniPropStorage = std::make_unique<THVIniClass>(qPathToIniDir, cns_IniFileNm);
  try {
    ReadStartupSettings();
  } catch (const AppError& error) {
    Dialogs().ShowMessage(
        WithReason(Translated("startup", "The settings file could not be read"), error.what()));
    qInd_ProblDataBase = true;
  }
}

void TAppInit::ReadStartupSettings() {
  ChooseDataBaseFile();
  ChooseRepoDir();
  OfferFirstRunCopy();
  qCurrAppMigration = qIniPropStorage->ReadIniInteger(cns_Ini_CurrAppMigration, 0);
}

void TAppInit::ChooseDataBaseFile() {
  qPathToDataBaseFile = qIniPropStorage->ReadIniString(cns_Ini_DataBasePath, "");
  if (!qPathToDataBaseFile.empty()) {
    qPathToDataBaseDir = ExtractFileDir(qPathToDataBaseFile);
    return;
  }
  qPathToDataBaseDir = DefaultDataBaseDir(qPathToAppDataDir);
  CreateTheDir(qPathToDataBaseDir, Translated("startup", "DataBase"));
  if (platform::Files().DirectoryExists(qPathToDataBaseDir))
    qPathToDataBaseFile = pathCombine(qPathToDataBaseDir, cns_DataBaseNm);
}

void TAppInit::ChooseRepoDir() {
  qPathToRepoDir = qIniPropStorage->ReadIniString(cns_Ini_PathToRepoDir, "");
  if (qPathToRepoDir.empty()) {
    qPathToRepoDir = pathCombine(qPathToDataBaseDir, cns_DataDirRepo);
    WriteSettingReported(cns_Ini_PathToRepoDir, qPathToRepoDir);
    CreateTheDir(qPathToRepoDir, Translated("startup", "Repo Dir"));
  } else if (!platform::Files().DirectoryExists(qPathToRepoDir)) {
    Dialogs().ShowMessage(Formatted(
        Translated("startup",
                   "The directory to the file-Repo, that is set in the program, does not exist\r"
                   "The repo directory is currently set to:\r%1\r"
                   "Please reset the repo file directory in the settings form (inifile settings)"),
        {qPathToRepoDir}));
  }
}

void TAppInit::OfferFirstRunCopy() {
  if (platform::Files().FileExists(qPathToDataBaseFile)) return;
  const std::string question = Translated("startup",
                                          "There does not seem to be a database file,\r\n"
                                          " do you want to copy a empty database?\r\n"
                                          " Be sure not to overwrite an existing database\r\n"
                                          "When Choosing No please use SETTINS=>DATABASE\r\n"
                                          " to choose a valid database file");
  if (!Dialogs().AskYesNo(Translated("startup", "Question"), question)) {
    qInd_ProblDataBase = true;
    return;
  }
  if (const platform::FileResult copy =
          platform::Files().CopyFileOverwrite(TemplateDataBaseFile(), qPathToDataBaseFile)) {
    Dialogs().ShowMessage(Translated("startup", "Copying of the databasefile was succesfull"));
  } else {
    Dialogs().ShowMessage(WithReason(
        Translated("startup", "Copying of the databasefile was unsuccesfull"), copy.Reason()));
    qInd_ProblDataBase = true;
  }
}

void TAppInit::FinalizeApp() {
  MainDataMod.reset();
  qIniPropStorage.reset();
}

void TAppInit::InitializeMainForm(TMainFormAccess& theMainFrm) {
  theMainFrm.SetCaption(Formatted(Translated("startup", "Lorvanta Mainform Vrs: %1 - %2"),
                                  {cns_Apl_Version, cns_OS}));
  try {
    if (!qInd_ProblDataBase) {
      MainDataMod = std::make_unique<TDatModMain>();
      TAppMigrate::SelectMigration();
      MainDataMod->SQLQryItems.ReadInParts(kItemsFirstPart);
      MainDataMod->InitTables();
    } else {
      Dialogs().ShowMessage(Translated(
          "startup", "Go to the database form in settings to set the right database path"));
      theMainFrm.ShowDataBaseForm();
      theMainFrm.SetStatusText(TranslatedText("startup", cns_Msg_NotConnected));
    }
  } catch (const std::exception& error) {
    Dialogs().ShowMessage(WithReason(
        Translated("startup", "Something went Wrong opening the database"), error.what()));
    theMainFrm.SetStatusText(TranslatedText("startup", cns_Msg_NotConnected));
    qInd_ProblDataBase = true;
  }
}
