#include <gtest/gtest.h>

#include <map>

#include "platform/app_error.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/local_clock.h"
#include "support/temp_dir.h"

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
  } cases[] = {
      {{{"localappdata", "/data/own"}, {"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}}, "/data/own"},
      {{{"localappdata", ""}, {"HOME", "/home/u"}}, ""},  // set but empty: used as it is
      {{{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/u"}}, "/xdg"},
      {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.local/share"},
      {{{"HOME", "/home/u"}}, "/home/u/.local/share"},
  };
  for (const Case& c : cases) {
    auto lookup = [&](std::string_view name) -> std::optional<std::string> {
      auto it = c.vars.find(std::string(name));
      return it == c.vars.end() ? std::nullopt : std::optional(it->second);
    };
    EXPECT_EQ(platform::LocalAppDataDir(lookup), c.expected);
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
  EXPECT_EQ(dir.back(), '/');
  EXPECT_TRUE(platform::RealFiles().FileExists(dir + "lorvanta_tests"));
}

TEST(LocalClock, TimeSeparatorOfFormat) {
  const std::pair<std::string, std::string> cases[] = {
      {"%H:%M:%S", ":"}, {"%H.%M.%S", "."}, {"%T", ":"},       {"%r", ":"},
      {"", ":"},         {"%OH.%OM", "."},  {"%I:%M:%S %p", ":"}, {"%Hh%Mm", ":"},
  };
  for (const auto& [format, separator] : cases)
    EXPECT_EQ(platform::TimeSeparatorOfFormat(format), separator) << format;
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

  EXPECT_FALSE(files.CopyFileOverwrite(dir / "missing.db", dir / "other.db"));
  EXPECT_FALSE(files.FileExists(dir / "other.db"));
  EXPECT_FALSE(files.CopyFileOverwrite(dir / "source.db", dir / "no-such-folder/copy.db"));
  EXPECT_FALSE(files.DirectoryExists(dir / "no-such-folder"));
}

TEST(FileSystem, RenameNeverOverwrites) {
  TempDir dir;
  WriteFile(dir / "a.db", "a");
  WriteFile(dir / "b.db", "b");
  auto& files = platform::RealFiles();
  EXPECT_FALSE(files.RenameFile(dir / "a.db", dir / "b.db"));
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
  EXPECT_FALSE(files.CreateDirectories(dir / "plain/below"));
}

TEST(FileSystem, WholeFileWriteRaisesWhenTheFolderIsMissing) {
  TempDir dir;
  try {
    platform::WriteWholeFile(dir / "missing/settings.ini", "x");
    FAIL() << "no error raised";
  } catch (const AppError& error) {
    EXPECT_EQ(error.Kind(), "EFCreateError");
    EXPECT_NE(std::string(error.what()).find("missing/settings.ini"), std::string::npos);
  }
}

}  // namespace
