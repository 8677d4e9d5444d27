#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/cls_appinit.h"
#include "app/globals.h"
#include "common/hv_inifile.h"
#include "data/data_folder.h"
#include "platform/app_error.h"
#include "support/database_fixture.h"
#include "support/startup_fixture.h"
#include "support/system_reason.h"

namespace {

const std::string kQuestion =
    "question Question: There does not seem to be a database file,\r\n"
    " do you want to copy a empty database?\r\n"
    " Be sure not to overwrite an existing database\r\n"
    "When Choosing No please use SETTINS=>DATABASE\r\n"
    " to choose a valid database file";

TEST_F(StartupTest, FirstStartCreatesFoldersAsksAndCopiesTheEmptyDatabase) {
  dialogs_.yesNoAnswers = {true};
  RunInitializeApp();
  EXPECT_EQ(dialogs_.shown, (std::vector<std::string>{
                                "message: Created new Appdata directory",
                                "message: Created new Inifile directory",
                                "message: Created new DataBase directory",
                                "message: Created new Repo Dir directory",
                                kQuestion,
                                "message: Copying of the databasefile was succesfull",
                            }));
  EXPECT_EQ(qPathToAppDataDir, DataDir());
  EXPECT_EQ(qPathToIniDir, InDataDir("IniFiles"));
  EXPECT_EQ(gPathToIniDir, qPathToIniDir);
  EXPECT_EQ(qPathToDataBaseFile, DefaultDataBase());
  EXPECT_EQ(qPathToRepoDir, InDataDir("DataBases/RepoDir_UserFiles"));
  EXPECT_TRUE(std::filesystem::is_directory(FsPath(qPathToRepoDir)));
  EXPECT_EQ(ReadFile(DefaultDataBase()), "empty database");
  EXPECT_FALSE(qInd_ProblDataBase);
  EXPECT_EQ(qCurrAppMigration, 0);
  // The default database path is not written; the repository folder is.
  EXPECT_EQ(ReadFile(IniFile()), "PathToRepoDir=" + qPathToRepoDir + "\r\n");
}

TEST_F(StartupTest, LaterStartWithEverythingInPlaceShowsNothing) {
  dialogs_.yesNoAnswers = {true};
  RunInitializeApp();
  dialogs_.shown.clear();
  const std::string settingsBefore = ReadFile(IniFile());
  RunInitializeApp();
  EXPECT_TRUE(dialogs_.shown.empty());
  EXPECT_EQ(ReadFile(IniFile()), settingsBefore);
  EXPECT_FALSE(qInd_ProblDataBase);
}

TEST_F(StartupTest, ConfiguredMissingDatabaseIsCopiedToExactlyThatPath) {
  std::filesystem::create_directories(FsPath(InDataDir("IniFiles")));
  const std::string chosen = root_ / "elsewhere/mine.db";
  std::filesystem::create_directories(FsPath(root_ / "elsewhere"));
  WriteFile(IniFile(), "DataBasePath=" + chosen + "\r\nPathToRepoDir=" + root_.Path() + "\r\n");
  dialogs_.yesNoAnswers = {true};
  RunInitializeApp();
  EXPECT_EQ(dialogs_.shown, (std::vector<std::string>{
                                kQuestion, "message: Copying of the databasefile was succesfull"}));
  EXPECT_EQ(qPathToDataBaseFile, chosen);
  EXPECT_EQ(qPathToDataBaseDir, root_ / "elsewhere");
  EXPECT_EQ(ReadFile(chosen), "empty database");
  EXPECT_FALSE(std::filesystem::exists(FsPath(InDataDir("DataBases"))));
}

TEST_F(StartupTest, CopyFailsWhenTheConfiguredFolderIsMissing) {
  std::filesystem::create_directories(FsPath(InDataDir("IniFiles")));
  const std::string chosen = root_ / "missing/mine.db";
  WriteFile(IniFile(), "DataBasePath=" + chosen + "\r\nPathToRepoDir=" + root_.Path() + "\r\n");
  dialogs_.yesNoAnswers = {true};
  RunInitializeApp();
  EXPECT_EQ(dialogs_.Messages(),
            (std::vector<std::string>{"Copying of the databasefile was unsuccesfull\r\n" +
                                      PathNotFoundReason()}));
  EXPECT_TRUE(qInd_ProblDataBase);
  EXPECT_FALSE(std::filesystem::exists(FsPath(root_ / "missing")));
}

TEST_F(StartupTest, MissingTemplateMakesTheCopyFail) {
  files_.copySources.clear();
  files_.failing.insert(TemplateDatabase());
  dialogs_.yesNoAnswers = {true};
  RunInitializeApp();
  EXPECT_EQ(dialogs_.shown.back(),
            "message: Copying of the databasefile was unsuccesfull\r\n" + kRiggedFailure);
  EXPECT_TRUE(qInd_ProblDataBase);
  EXPECT_FALSE(std::filesystem::exists(FsPath(DefaultDataBase())));
}

TEST_F(StartupTest, AnsweringNoCopiesNothingAndMarksTheDatabaseMissing) {
  dialogs_.yesNoAnswers = {false};
  RunInitializeApp();
  EXPECT_EQ(dialogs_.shown.back(), kQuestion);
  EXPECT_TRUE(qInd_ProblDataBase);
  EXPECT_EQ(files_.copies, 0);
}

TEST_F(StartupTest, MissingConfiguredRepositoryGivesOneMessageWithCarriageReturns) {
  dialogs_.yesNoAnswers = {true};
  RunInitializeApp();
  const std::string repo = root_ / "gone-repo";
  qIniPropStorage->WriteIniString("PathToRepoDir", repo);
  dialogs_.shown.clear();
  RunInitializeApp();
  EXPECT_EQ(dialogs_.Messages(),
            (std::vector<std::string>{
                "The directory to the file-Repo, that is set in the program, does not exist\r"
                "The repo directory is currently set to:\r" +
                repo +
                "\r"
                "Please reset the repo file directory in the settings form (inifile settings)"}));
  EXPECT_FALSE(std::filesystem::exists(FsPath(repo)));
  EXPECT_EQ(THVIniClass(InDataDir("IniFiles")).ReadIniString("PathToRepoDir", ""), repo);
}

TEST_F(StartupTest, RepositorySettingIsWrittenEvenWhenItsFolderCannotBeMade) {
  dialogs_.yesNoAnswers = {true};
  files_.failing.insert(InDataDir("DataBases/RepoDir_UserFiles"));
  RunInitializeApp();
  EXPECT_EQ(
      dialogs_.Messages()[3],
      "Failed to create Repo Dir directory !\r\nPlease check permissions\r\n" + kRiggedFailure);
  EXPECT_NE(ReadFile(IniFile()).find("PathToRepoDir="), std::string::npos);
}

TEST_F(StartupTest, MigrationCounterIsReadWithDefaultZero) {
  const std::pair<std::string, int> cases[] = {{"110", 110}, {"-3", -3}, {"12abc", 0}, {"", 0}};
  dialogs_.yesNoAnswers = {true};
  RunInitializeApp();
  for (const auto& [stored, expected] : cases) {
    qIniPropStorage->WriteIniString("CurrAppMigration", stored);
    RunInitializeApp();
    EXPECT_EQ(qCurrAppMigration, expected) << stored;
  }
}

TEST_F(StartupTest, DataFolderThatCannotBeCreatedLeavesTheSettingsFolderEmpty) {
  WriteFile(root_ / "Harvelo", "a file where the maker folder should be");
  dialogs_.yesNoAnswers = {false};
  const bool rootSettingsExisted = std::filesystem::exists("/IniSettings.ini");
  RunInitializeApp();
  if (!rootSettingsExisted) std::filesystem::remove("/IniSettings.ini");
  const auto messages = dialogs_.Messages();
  ASSERT_GE(messages.size(), 2u);
  EXPECT_EQ(messages[0], "Failed to create Appdata directory !\r\nPlease check permissions\r\n" +
                             NotAFolderReason());
  EXPECT_EQ(messages[1], "Failed to create DataBase directory !\r\nPlease check permissions\r\n" +
                             NotAFolderReason());
  EXPECT_EQ(qPathToIniDir, "");
  EXPECT_EQ(gPathToIniDir, "");
  EXPECT_EQ(qPathToDataBaseFile, "");
  EXPECT_TRUE(qInd_ProblDataBase);
}

TEST_F(StartupTest, SettingsFileThatCannotBeWrittenIsReportedAndStartupGoesOn) {
  // A file where the settings folder should be: nothing to read, nowhere to write.
  std::filesystem::create_directories(FsPath(DataDir()));
  WriteFile(InDataDir("IniFiles"), "not a folder");
  dialogs_.yesNoAnswers = {true};
  RunInitializeApp();
  const auto messages = dialogs_.Messages();
  ASSERT_GE(messages.size(), 3u);
  EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::string& m) {
    return m.starts_with("The settings file could not be written:\r\n");
  })) << ::testing::PrintToString(messages);
  EXPECT_EQ(messages.back(), "Copying of the databasefile was succesfull");
  EXPECT_FALSE(qInd_ProblDataBase);
}

TEST_F(StartupTest, SettingsFileThatCannotBeReadIsReportedAndNoDatabaseIsChosen) {
  std::filesystem::create_directories(FsPath(IniFile()));  // a folder where the file should be
  dialogs_.yesNoAnswers = {true};
  RunInitializeApp();
  const auto messages = dialogs_.Messages();
  ASSERT_EQ(messages.size(), 1u) << ::testing::PrintToString(messages);
  EXPECT_TRUE(messages[0].starts_with("The settings file could not be read\r\n")) << messages[0];
  EXPECT_NE(messages[0].find(IniFile()), std::string::npos) << messages[0];
  EXPECT_TRUE(qInd_ProblDataBase);
  // Neither the default database nor any setting was made in place of the user's.
  EXPECT_FALSE(std::filesystem::exists(FsPath(DefaultDataBase())));
  EXPECT_TRUE(std::filesystem::is_directory(FsPath(IniFile())));
}

TEST_F(StartupTest, DataBaseFileInUseReadsWithoutCreatingAnything) {
  EXPECT_EQ(DataBaseFileInUse(files_), DefaultDataBase());
  EXPECT_FALSE(std::filesystem::exists(FsPath(root_ / "Harvelo")));
  std::filesystem::create_directories(FsPath(InDataDir("IniFiles")));
  WriteFile(IniFile(), "DataBasePath=/some/where.db\r\n");
  EXPECT_EQ(DataBaseFileInUse(files_), "/some/where.db");
  EXPECT_TRUE(dialogs_.shown.empty());
  std::filesystem::remove(FsPath(IniFile()));
  std::filesystem::create_directories(FsPath(IniFile()));
  EXPECT_THROW(DataBaseFileInUse(files_), AppError);
}

}  // namespace
