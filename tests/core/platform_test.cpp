#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "platform/app_error.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/local_clock.h"
#include "support/process.h"
#include "support/system_reason.h"
#include "support/temp_dir.h"

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

TEST(Environment, LookupIgnoresCaseAndPrefersExactSpelling) {
  ScopedEnv upper("LORVANTA_PROBE", "upper");
  EXPECT_EQ(platform::GetEnvAnyCase("lorvanta_probe"), "upper");
  EXPECT_EQ(platform::GetEnvAnyCase("Lorvanta_Probe"), "upper");
  {
    ScopedEnv exact("lorvanta_probe", "exact");
    EXPECT_EQ(platform::GetEnvAnyCase("lorvanta_probe"), "exact");
  }
  ScopedEnv empty("LORVANTA_EMPTY", "");
  EXPECT_EQ(platform::GetEnvAnyCase("lorvanta_empty"), "");
  EXPECT_EQ(platform::GetEnvAnyCase("lorvanta_absent_variable"), std::nullopt);
}

TEST(Environment, LocalAppDataFolderRules) {
  using Vars = std::map<std::string, std::string>;
  struct Case {
    Vars vars;
    std::string expected;
    std::string expectedOnWindows;  // no fallback there
  } cases[] = {
      {{{"localappdata", "/data/own"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}},
       "/data/own",
       "/data/own"},
      {{{"localappdata", ""}, {"HOME", "/home/u"}}, "", ""},  // set but empty: used as it is
      {{{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}}, "/xdg", ""},
      {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.local/share", ""},
      {{{"HOME", "/home/u"}}, "/home/u/.local/share", ""},
  };
  for (const Case& c : cases) {
    auto lookup = [&](std::string_view name) -> std::optional<std::string> {
      auto it = c.vars.find(std::string(name));
      return it == c.vars.end() ? std::nullopt : std::optional(it->second);
    };
#ifdef _WIN32
    EXPECT_EQ(platform::LocalAppDataDir(lookup), c.expectedOnWindows);
#else
    EXPECT_EQ(platform::LocalAppDataDir(lookup), c.expected);
#endif
  }
}

TEST(Environment, LocalAppDataFindsTheVariableInAnyCase) {
  ScopedEnv lower("localappdata", std::nullopt);
  ScopedEnv upper("LOCALAPPDATA", "/somewhere/else");
  EXPECT_EQ(platform::LocalAppDataDir(), "/somewhere/else");
}

TEST(Environment, ExecutableDirIsTheTestBinaryFolder) {
  const std::string dir = platform::ExecutableDir();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(dir.back(), platform::kPathSeparator);
  EXPECT_TRUE(platform::RealFiles().FileExists(dir + "lorvanta_core_tests" + kExecutableSuffix));
}

TEST(LocalClock, TimeSeparatorOfFormat) {
  const std::pair<std::string, std::string> cases[] = {
      {"%H:%M:%S", ":"},
      {"%H.%M.%S", "."},  // Finnish
      {"%T", ":"},
      {"%r", ":"},
      {"", ":"},
      {"%OH.%OM", "."},
      {"%I:%M:%S %p", ":"},
      {"%Hh%Mm", ":"},          // a letter is no separator
      {"%H時%M分%S秒", ":"},    // Japanese: a word, and more than one byte
      {"%H시 %M분 %S초", ":"},  // Korean
      {"%H\xC2\xB7%M", ":"},    // one character, but no ASCII punctuation
      {"%H :%M", ":"},          // two characters
  };
  for (const auto& [format, separator] : cases)
    EXPECT_EQ(platform::TimeSeparatorOfFormat(format), separator) << format;
}

TEST(LocalClock, NextMillisecondCarriesIntoEveryField) {
  using platform::LocalDateTime;
  const std::pair<LocalDateTime, LocalDateTime> cases[] = {
      {{2024, 3, 5, 14, 7, 9, 42}, {2024, 3, 5, 14, 7, 9, 43}},
      {{2024, 3, 5, 14, 7, 9, 999}, {2024, 3, 5, 14, 7, 10, 0}},
      {{2024, 3, 5, 14, 59, 59, 999}, {2024, 3, 5, 15, 0, 0, 0}},
      {{2024, 2, 28, 23, 59, 59, 999}, {2024, 2, 29, 0, 0, 0, 0}},  // leap year
      {{2023, 2, 28, 23, 59, 59, 999}, {2023, 3, 1, 0, 0, 0, 0}},
      {{2024, 12, 31, 23, 59, 59, 999}, {2025, 1, 1, 0, 0, 0, 0}},
  };
  for (const auto& [moment, next] : cases) {
    EXPECT_EQ(platform::NextMillisecond(moment), next);
    EXPECT_LT(moment, next);
  }
}

TEST(LocalClock, NowIsAPlausibleLocalTime) {
  const platform::LocalDateTime now = platform::Now();
  EXPECT_GE(now.year, 2024);
  EXPECT_TRUE(now.month >= 1 && now.month <= 12);
  EXPECT_TRUE(now.day >= 1 && now.day <= 31);
  EXPECT_TRUE(now.hour >= 0 && now.hour <= 23);
  EXPECT_TRUE(now.millisecond >= 0 && now.millisecond <= 999);
}

TEST(FileSystem, CopyReportsFailureThroughItsResult) {
  TempDir dir;
  WriteFile(dir / "source.db", "content");
  auto& files = platform::RealFiles();
  EXPECT_TRUE(files.CopyFileOverwrite(dir / "source.db", dir / "copy.db"));
  EXPECT_EQ(ReadFile(dir / "copy.db"), "content");

  WriteFile(dir / "copy.db", "old and longer content");
  EXPECT_TRUE(files.CopyFileOverwrite(dir / "source.db", dir / "copy.db"));
  EXPECT_EQ(ReadFile(dir / "copy.db"), "content");

  const platform::FileResult missing =
      files.CopyFileOverwrite(dir / "missing.db", dir / "other.db");
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.Reason().find("missing.db"), std::string::npos) << missing.Reason();
  EXPECT_FALSE(files.FileExists(dir / "other.db"));
  const platform::FileResult noFolder =
      files.CopyFileOverwrite(dir / "source.db", dir / "no-such-folder/copy.db");
  EXPECT_FALSE(noFolder);
  EXPECT_EQ(noFolder.Reason(), PathNotFoundReason());
  EXPECT_FALSE(files.DirectoryExists(dir / "no-such-folder"));
}

TEST(FileSystem, ReplacingLeavesNoOtherFileBehind) {
  TempDir dir;
  auto& files = platform::RealFiles();
  WriteFile(dir / "settings.ini", "old");
  platform::WriteWholeFile(dir / "settings.ini", "new");
  EXPECT_TRUE(files.CopyFileOverwrite(dir / "settings.ini", dir / "copy.ini"));
  EXPECT_TRUE(files.CopyFileOverwrite(dir / "settings.ini", dir / "copy.ini"));
  EXPECT_FALSE(files.CopyFileOverwrite(dir / "settings.ini", dir / "missing/copy.ini"));
  EXPECT_THROW(platform::WriteWholeFile(dir / "missing/settings.ini", "x"), AppError);
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"copy.ini", "settings.ini"}));
  EXPECT_EQ(ReadFile(dir / "copy.ini"), "new");
}

TEST(FileSystem, AReplacementThatCannotTakeItsPlaceIsRemovedWhateverTheTargetsName) {
  for (const std::string name : {"plain", "nameXXXXXX"}) {
    SCOPED_TRACE(name);
    TempDir dir;
    // A folder with something in it cannot be replaced by a file: the last step fails.
    std::filesystem::create_directories(FsPath(dir / (name + "/inside")));
    WriteFile(dir / "source.db", "content");
    EXPECT_THROW(platform::WriteWholeFile(dir / name, "new"), AppError);
    EXPECT_FALSE(platform::RealFiles().CopyFileOverwrite(dir / "source.db", dir / name));
    EXPECT_EQ(dir.Names(), (std::set<std::string>{"source.db", name}));
  }
}

TEST(FileSystem, RenameNeverOverwrites) {
  TempDir dir;
  WriteFile(dir / "a.db", "a");
  WriteFile(dir / "b.db", "b");
  auto& files = platform::RealFiles();
  const platform::FileResult taken = files.RenameFile(dir / "a.db", dir / "b.db");
  EXPECT_FALSE(taken);
  EXPECT_EQ(taken.Reason(), "\"" + (dir / "b.db") + "\" already exists");
  EXPECT_EQ(ReadFile(dir / "b.db"), "b");
  EXPECT_TRUE(files.RenameFile(dir / "a.db", dir / "c.db"));
  EXPECT_FALSE(files.FileExists(dir / "a.db"));
  EXPECT_EQ(ReadFile(dir / "c.db"), "a");
  EXPECT_FALSE(files.RenameFile(dir / "a.db", dir / "d.db"));
}

TEST(FileSystem, FoldersAndFilesAreTold) {
  TempDir dir;
  auto& files = platform::RealFiles();
  EXPECT_TRUE(files.CreateDirectories(dir / "one/two/three"));
  EXPECT_TRUE(files.DirectoryExists(dir / "one/two"));
  EXPECT_FALSE(files.FileExists(dir / "one/two"));
  WriteFile(dir / "plain", "x");
  EXPECT_TRUE(files.FileExists(dir / "plain"));
  EXPECT_FALSE(files.DirectoryExists(dir / "plain"));
  const platform::FileResult blocked = files.CreateDirectories(dir / "plain/below");
  EXPECT_FALSE(blocked);
  EXPECT_EQ(blocked.Reason(), NotAFolderReason());
}

#ifndef _WIN32
TEST(FileSystem, ReplacingAFileKeepsItsMode) {
  TempDir dir;
  for (const mode_t mode : {0600, 0640, 0755}) {
    WriteFile(dir / "settings.ini", "old");
    ASSERT_EQ(chmod((dir / "settings.ini").c_str(), mode), 0);
    platform::WriteWholeFile(dir / "settings.ini", "new");
    EXPECT_TRUE(platform::RealFiles().CopyFileOverwrite(dir / "settings.ini", dir / "copy.ini"));
    ASSERT_EQ(chmod((dir / "copy.ini").c_str(), mode), 0);
    EXPECT_TRUE(platform::RealFiles().CopyFileOverwrite(dir / "settings.ini", dir / "copy.ini"));
    for (const char* name : {"settings.ini", "copy.ini"}) {
      struct stat status {};
      ASSERT_EQ(stat((dir / name).c_str(), &status), 0);
      EXPECT_EQ(status.st_mode & 07777, mode) << name;
      EXPECT_EQ(status.st_uid, getuid()) << name;
    }
    EXPECT_EQ(ReadFile(dir / "settings.ini"), "new");
  }
}
#endif

TEST(FileSystem, WholeFileWriteRaisesWhenTheFolderIsMissing) {
  TempDir dir;
  try {
    platform::WriteWholeFile(dir / "missing/settings.ini", "x");
    FAIL() << "no error raised";
  } catch (const AppError& error) {
    EXPECT_EQ(error.Kind(), "EFCreateError");
    EXPECT_NE(std::string(error.what()).find(dir / "missing/settings.ini"), std::string::npos);
  }
}

}  // namespace
