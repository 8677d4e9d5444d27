/*
 * Carries the program's two start-up stages and its shutdown through one stored AppContext.
 * InitializeApp stores the context, fills its paths, creates missing folders and opens the
 * settings object; ReadStartupSettings then picks the database file and the repo folder, offers
 * the template copy and reads the migration counter. Problems are reported and set
 * qInd_ProblDataBase instead of stopping the run, and InitializeMainForm reads that flag to either
 * build the data module and migrate or send the user to the database window. Every private step
 * calls Context(), so UseContext or InitializeApp must run first, and FinalizeApp clears it again.
 */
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
void WriteSettingReported(UserDialogs& dialogs, const std::string& key, const std::string& value) {
  try {
    qIniPropStorage->WriteIniString(key, value);
  } catch (const AppError& error) {
    dialogs.ShowMessage(Translated("startup", "The settings file could not be written:") + kCRLF +
                        error.what());
  }
}

}  // namespace

std::optional<AppContext> TAppInit::context_;

void TAppInit::UseContext(const AppContext& context) {
  context_.emplace(context);
}

const AppContext& TAppInit::Context() {
  // value() throws std::bad_optional_access when no context was stored, or after FinalizeApp.
  return context_.value();
}

bool TAppInit::CreateTheDir(const std::string& aDir, const std::string& aWord) {
  platform::FileSystem& files = Context().files;
  // The result is true only for a newly made folder; an existing folder gives false with no
  // message, which is why callers check DirectoryExists again instead of using the result.
  if (files.DirectoryExists(aDir)) return false;
  if (const platform::FileResult created = files.CreateDirectories(aDir); !created) {
    Context().dialogs.ShowMessage(WithReason(
        Formatted(
            Translated("startup", "Failed to create %1 directory !\r\nPlease check permissions"),
            {aWord}),
        created.Reason()));
    return false;
  }
  Context().dialogs.ShowMessage(
      Formatted(Translated("startup", "Created new %1 directory"), {aWord}));
  return true;
}

void TAppInit::InitializeApp(const AppContext& context) {
  UseContext(context);
  AppPaths& paths = context.paths;
  paths.appDataDir = AppDataDir();
  CreateTheDir(paths.appDataDir, Translated("startup", "Appdata"));
  // Checked again because CreateTheDir returns false both for an existing folder and for a failed
  // one; on failure iniDir keeps the value the context came with.
  if (context.files.DirectoryExists(paths.appDataDir)) {
    paths.iniDir = pathCombine(paths.appDataDir, cns_DataDirIni);
    CreateTheDir(paths.iniDir, Translated("startup", "Inifile"));
  }
  gPathToIniDir = paths.iniDir;
  // Must exist before ReadStartupSettings and WriteSettingReported, which read and write through
  // it.
  qIniPropStorage = std::make_unique<THVIniClass>(paths.iniDir, cns_IniFileNm);
  try {
    ReadStartupSettings();
  } catch (const AppError& error) {
    context.dialogs.ShowMessage(
        WithReason(Translated("startup", "The settings file could not be read"), error.what()));
    qInd_ProblDataBase = true;
  }
}

void TAppInit::ReadStartupSettings() {
  ChooseDataBaseFile();
  ChooseRepoDir();
  OfferFirstRunCopy();
  // A missing key gives 0, which SelectMigration treats as a first run and replaces with the
  // current version number.
  qCurrAppMigration = qIniPropStorage->ReadIniInteger(cns_Ini_CurrAppMigration, 0);
}

void TAppInit::ChooseDataBaseFile() {
  AppPaths& paths = Context().paths;
  paths.dataBaseFile = qIniPropStorage->ReadIniString(cns_Ini_DataBasePath, "");
  // A stored path is used as is; a missing file behind it is only caught by OfferFirstRunCopy.
  if (!paths.dataBaseFile.empty()) {
    paths.dataBaseDir = ExtractFileDir(paths.dataBaseFile);
    return;
  }
  paths.dataBaseDir = DefaultDataBaseDir(paths.appDataDir);
  CreateTheDir(paths.dataBaseDir, Translated("startup", "DataBase"));
  // When the default folder could not be made, dataBaseFile stays empty.
  if (Context().files.DirectoryExists(paths.dataBaseDir))
    paths.dataBaseFile = pathCombine(paths.dataBaseDir, cns_DataBaseNm);
}

void TAppInit::ChooseRepoDir() {
  AppPaths& paths = Context().paths;
  paths.repoDir = qIniPropStorage->ReadIniString(cns_Ini_PathToRepoDir, "");
  if (paths.repoDir.empty()) {
    paths.repoDir = pathCombine(paths.dataBaseDir, cns_DataDirRepo);
    // Stored before the folder is created, so the setting points there even when creation fails.
    WriteSettingReported(Context().dialogs, cns_Ini_PathToRepoDir, paths.repoDir);
    CreateTheDir(paths.repoDir, Translated("startup", "Repo Dir"));
  } else if (!Context().files.DirectoryExists(paths.repoDir)) {
    Context().dialogs.ShowMessage(Formatted(
        Translated("startup",
                   "The directory to the file-Repo, that is set in the program, does not exist\r"
                   "The repo directory is currently set to:\r%1\r"
                   "Please reset the repo file directory in the settings form (inifile settings)"),
        {paths.repoDir}));
  }
}

void TAppInit::OfferFirstRunCopy() {
  const AppContext& context = Context();
  if (context.files.FileExists(context.paths.dataBaseFile)) return;
  const std::string question = Translated("startup",
                                          "There does not seem to be a database file,\r\n"
                                          " do you want to copy a empty database?\r\n"
                                          " Be sure not to overwrite an existing database\r\n"
                                          "When Choosing No please use SETTINS=>DATABASE\r\n"
                                          " to choose a valid database file");
  // Answering No leaves the run without a database, so InitializeMainForm opens the database
  // window.
  if (!context.dialogs.AskYesNo(Translated("startup", "Question"), question)) {
    qInd_ProblDataBase = true;
    return;
  }
  if (const platform::FileResult copy = context.files.CopyFileOverwrite(
          TemplateDataBaseFile(context.paths.exeDir), context.paths.dataBaseFile)) {
    context.dialogs.ShowMessage(
        Translated("startup", "Copying of the databasefile was succesfull"));
  } else {
    context.dialogs.ShowMessage(WithReason(
        Translated("startup", "Copying of the databasefile was unsuccesfull"), copy.Reason()));
    qInd_ProblDataBase = true;
  }
}

void TAppInit::FinalizeApp() {
  // The data module goes first, while the settings object still exists.
  MainDataMod.reset();
  qIniPropStorage.reset();
  context_.reset();
}

void TAppInit::InitializeMainForm(TMainFormAccess& theMainFrm) {
  const AppContext& context = Context();
  theMainFrm.SetCaption(Formatted(Translated("startup", "Lorvanta Mainform Vrs: %1 - %2"),
                                  {cns_Apl_Version, cns_OS}));
  try {
    // The flag may have been set by any earlier step: an unreadable settings file, a refused copy
    // or a failed copy.
    if (!qInd_ProblDataBase) {
      MainDataMod = std::make_unique<TDatModMain>(context.paths.dataBaseFile, context);
      TAppMigrate::SelectMigration();
      MainDataMod->SQLQryItems.ReadInParts(kItemsFirstPart);
      MainDataMod->InitTables();
    } else {
      context.dialogs.ShowMessage(Translated(
          "startup", "Go to the database form in settings to set the right database path"));
      theMainFrm.ShowDataBaseForm();
      theMainFrm.SetStatusText(NotConnectedText());
    }
  } catch (const std::exception& error) {
    context.dialogs.ShowMessage(WithReason(
        Translated("startup", "Something went Wrong opening the database"), error.what()));
    theMainFrm.SetStatusText(NotConnectedText());
    qInd_ProblDataBase = true;
  }
}
