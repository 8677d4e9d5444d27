#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "support/database_fixture.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono_literals;

// The program on a prepared data folder: settings, a database, a repository
// folder, so it starts without a question.
class ProgramRun : public ::testing::Test {
 protected:
  ProgramRun() {
    std::filesystem::create_directories(IniDir());
    std::filesystem::create_directories(dir_ / "repo");
    EXPECT_TRUE(platform::RealFiles().CopyFileOverwrite(TemplateDatabase(), Db()));
  }
  // Settings of a database that has not been migrated yet.
  void WriteSettings() {
    WriteFile(IniDir() + "/IniSettings.ini",
              "DataBasePath=" + Db() + "\r\nPathToRepoDir=" + (dir_ / "repo") + "\r\n");
  }
  std::string IniDir() const { return dir_ / "Harvelo/Lorvanta/IniFiles"; }
  std::string Db() const { return dir_ / "db.db"; }
  std::string Settings() const { return ReadFile(IniDir() + "/IniSettings.ini"); }
  StartedProgram Start(const std::string& platform = "offscreen") {
    return StartedProgram(
        "lorvanta", {},
        {.environment = {{"localappdata", dir_.Path()}, {"QT_QPA_PLATFORM", platform}}});
  }
  // Starts the program, waits for its main window and asks it to close with
  // `request`; what it wrote to standard error goes into `errors_`.
  void RunAndClose(const std::string& platform = "offscreen", int request = SIGTERM) {
    WriteSettings();
    StartedProgram program = Start(platform);
    // The migration counter is written while the main window is being made.
    ASSERT_TRUE(WaitUntil(
        [&] { return Settings().find("CurrAppMigration=110") != std::string::npos; }, 30s));
    program.Signal(request);
    const std::optional<ProcessResult> run = program.WaitFor(60s);
    ASSERT_TRUE(run) << "the program did not end";
    errors_ = run->err;
    EXPECT_EQ(run->exitCode, 0) << errors_;
  }

  TempDir dir_;
  std::string errors_;
};

TEST_F(ProgramRun, ClosingTheMainWindowEndsTheProgramCleanly) {
  for (const int request : {SIGTERM, SIGINT, SIGHUP}) {
    ASSERT_NO_FATAL_FAILURE(RunAndClose("offscreen", request));
    EXPECT_EQ(errors_.find("Sanitizer"), std::string::npos) << errors_;
    EXPECT_EQ(errors_.find("runtime error"), std::string::npos) << errors_;
    // The windows stored their geometry on the way out, and the file is whole.
    EXPECT_NE(ReadFile(IniDir() + "/iniFormDim.ini").find("frmItems_Maximized=S"),
              std::string::npos);
    EXPECT_EQ(SqlProbe(Db()).Value("pragma integrity_check"), "ok");
    std::filesystem::remove(IniDir() + "/iniFormDim.ini");
  }
}

TEST_F(ProgramRun, AWindowOnASecondScreenReopensWhereItWas) {
  // Two screens side by side: 1920x1080 on the left, 2560x1440 on the right.
  WriteFile(dir_ / "screens.json",
            R"({"screens": [{"name": "left", "x": 0, "y": 0, "width": 1920, "height": 1080},
                           {"name": "right", "x": 1920, "y": 0, "width": 2560, "height": 1440}]})");
  const std::string stored =
      "frmItems_Top=200\r\nfrmItems_Left=2500\r\nfrmItems_Width=1200\r\nfrmItems_Height=1200\r\n"
      "frmItems_Maximized=S\r\n";
  WriteFile(IniDir() + "/iniFormDim.ini", stored);
  RunAndClose("offscreen:configfile=" + (dir_ / "screens.json"));
  // Restored on the right screen, taller than the left one, and stored back as it was.
  EXPECT_EQ(ReadFile(IniDir() + "/iniFormDim.ini").substr(0, stored.size()), stored);
}

}  // namespace
