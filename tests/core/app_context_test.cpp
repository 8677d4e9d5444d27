// The run's context: what installing it shows the code too deep to be handed
// it, and the program's paths as the fields the historical globals name.
#include "common/app_context.h"

#include <gtest/gtest.h>

#include "common/globals.h"
#include "platform/app_error.h"
#include "platform/environment.h"
#include "support/temp_dir.h"
#include "support/test_context.h"

namespace {

// While the context is installed, the process-wide files and dialogs are its own, and the rigged
// files fail every write and read of `path`.
TEST(AppContext, WhileInstalledFilesAndDialogsAreItsOwnAndWholeFilesGoThroughIt) {
  TempDir dir;
  const std::string path = dir / "settings.ini";
  RiggedFiles files;
  files.failing.insert(path);
  ConsoleDialogs dialogs;
  const TestContext context(dialogs, files);
  {
    const InstalledContext installed(context);
    EXPECT_EQ(&platform::Files(), &files);
    EXPECT_EQ(&Dialogs(), &dialogs);
    // The whole-file helpers go through the installed files, so they throw even though RealFiles
    // can write and read the same path.
    EXPECT_THROW(platform::WriteWholeFile(path, "rigged"), AppError);
    EXPECT_FALSE(platform::RealFiles().FileExists(path));
    platform::RealFiles().WriteWholeFile(path, "stored");
    EXPECT_THROW(platform::ReadWholeFile(path), AppError);
  }
  // Leaving the scope brings back the real files and other dialogs, so the content stored directly
  // becomes readable through the helpers.
  EXPECT_EQ(&platform::Files(), &platform::RealFiles());
  EXPECT_NE(&Dialogs(), &dialogs);
  EXPECT_EQ(platform::ReadWholeFile(path), "stored");
  platform::WriteWholeFile(path, "written");
  EXPECT_EQ(platform::RealFiles().ReadWholeFile(path), "written");
}

TEST(AppContext, TheProgramsPathsAreTheOnesTheHistoricalGlobalsName) {
  ConsoleDialogs dialogs;
  const AppContext context = ProgramContext(dialogs);
  // The context's paths are the process's own object, so a write through either the field or the
  // global shows through the other.
  EXPECT_EQ(&context.paths, &ProcessPaths());
  EXPECT_EQ(context.paths.exeDir, platform::ExecutableDir());
  EXPECT_EQ(&context.files, &platform::RealFiles());
  context.paths.dataBaseFile = "chosen.db";
  qPathToRepoDir = "repo";
  EXPECT_EQ(qPathToDataBaseFile, "chosen.db");
  EXPECT_EQ(context.paths.repoDir, "repo");
  // Reset, so later tests start from default paths.
  context.paths = AppPaths{};
}

}  // namespace
