#include <gtest/gtest.h>

#include <regex>
#include <thread>

#include "common/ZL_Conversie.h"

namespace {

struct Combine {
  std::string first, second, expected;
};

TEST(PathCombine, WindowsSeparator) {
  const Combine cases[] = {
      {"C:\\Data", "db.db", "C:\\Data\\db.db"},
      {"C:\\Data\\", "db.db", "C:\\Data\\db.db"},
      {"C:\\Data\\", "\\db.db", "C:\\Data\\db.db"},
      {"C:\\Data", "\\db.db", "C:\\Data\\db.db"},
      {"C:\\Data\\", "\\\\db.db", "C:\\Data\\\\db.db"},  // only one backslash is dropped
      {"C:\\Data", "/db.db", "C:\\Data\\/db.db"},        // a leading slash is kept
      {"C:/Data/", "db.db", "C:/Data/db.db"},            // a folder may end in a slash
      {"", "db.db", "\\db.db"},
      {"C:\\Data", "", "C:\\Data\\"},
  };
  for (const Combine& c : cases)
    EXPECT_EQ(pathCombine(kWindowsPaths, c.first, c.second), c.expected)
        << c.first << " + " << c.second;
}

TEST(PathCombine, PosixSeparator) {
  const Combine cases[] = {
      {"/data", "db.db", "/data/db.db"},
      {"/data/", "db.db", "/data/db.db"},
      {"/data/", "/db.db", "/data/db.db"},
      {"/data", "//db.db", "/data//db.db"},
      {"", "db.db", "/db.db"},
      {"/data", "", "/data/"},
      {"/data\\", "db.db", "/data\\db.db"},  // a folder ending in a backslash gets no slash
  };
  for (const Combine& c : cases)
    EXPECT_EQ(pathCombine(kPosixPaths, c.first, c.second), c.expected)
        << c.first << " + " << c.second;
}

TEST(PathCombine, NativeSeparatorIsThePlatforms) {
#ifdef _WIN32
  EXPECT_EQ(pathCombine("C:\\Data", "db.db"), "C:\\Data\\db.db");
  EXPECT_EQ(InsertSufixInFilePath("C:\\dbLorvanta.db", "-Ver-1"), "C:\\dbLorvanta-Ver-1.db");
#else
  EXPECT_EQ(pathCombine("/data", "db.db"), "/data/db.db");
  EXPECT_EQ(InsertSufixInFilePath("/dbLorvanta.db", "-Ver-1"), "/dbLorvanta-Ver-1.db");
#endif
}

struct NameCase {
  std::string path, stem, folder;
};

TEST(FileNames, StemAndFolderOnWindows) {
  const NameCase cases[] = {
      {"C:\\Data\\dbLorvanta.db", "dbLorvanta", "C:\\Data"},
      {"C:\\Data\\backup.db.db", "backup.db", "C:\\Data"},
      {"C:\\dbLorvanta.db", "dbLorvanta", "C:\\"},
      {"C:dbLorvanta.db", "dbLorvanta", "C:"},
      {"\\dbLorvanta.db", "dbLorvanta", "\\"},
      {"C:/Data/db.db", "db", "C:/Data"},
      {"dbdb.db", "dbdb", ""},
      {"C:\\Data\\noext", "noext", "C:\\Data"},
      {"C:\\Data\\.hidden", ".hidden", "C:\\Data"},
      {"C:\\Data.d\\file", "file", "C:\\Data.d"},
      {"", "", ""},
      {" \t", "", ""},
  };
  for (const NameCase& c : cases) {
    EXPECT_EQ(GetFileNmWithoutExt(kWindowsPaths, c.path), c.stem) << c.path;
    EXPECT_EQ(ExtractFileDir(kWindowsPaths, c.path), c.folder) << c.path;
  }
}

TEST(FileNames, InsertSuffixBeforeTheExtension) {
  struct Case {
    PathFlavour flavour;
    std::string path, suffix, expected;
  } cases[] = {
      {kWindowsPaths, "C:\\Data\\dbLorvanta.db", "-Ver-2", "C:\\Data\\dbLorvanta-Ver-2.db"},
      {kWindowsPaths, "C:\\dbLorvanta.db", "-Old-", "C:\\dbLorvanta-Old-.db"},
      {kWindowsPaths, "C:\\Data\\noext", "-Ver-1", "C:\\Data\\noext-Ver-1"},
      {kWindowsPaths, "dbLorvanta.db", "-Ver-1", "\\dbLorvanta-Ver-1.db"},
      {kWindowsPaths, "\\dbLorvanta.db", "-Ver-1", "\\dbLorvanta-Ver-1.db"},
      {kWindowsPaths, "C:\\Data\\a.b.db", "-Old-2", "C:\\Data\\a.b-Old-2.db"},
      {kPosixPaths, "/home/u/dbLorvanta.db", "-Ver-10", "/home/u/dbLorvanta-Ver-10.db"},
      {kPosixPaths, "/dbLorvanta.db", "-Old-", "/dbLorvanta-Old-.db"},
      {kPosixPaths, "dbLorvanta.db", "-Ver-1", "/dbLorvanta-Ver-1.db"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(InsertSufixInFilePath(c.flavour, c.path, c.suffix), c.expected) << c.path;
}

TEST(KeyText, FormatsEveryPieceWithLeadingZeros) {
  const platform::LocalDateTime moment{2024, 3, 5, 14, 7, 9, 42};
  EXPECT_EQ(FormatKeyDateTime(moment, ":", "", ""), "2024-03-05 14:07:09:042");
  EXPECT_EQ(FormatKeyDateTime(moment, ".", "", ""), "2024-03-05 14.07.09.042");
  EXPECT_EQ(FormatKeyDateTime(moment, ":", "pre", "post"), "pre 2024-03-05 14:07:09:042 post");
  EXPECT_EQ(FormatKeyDateTime({999, 12, 31, 0, 0, 0, 0}, ":", "", "x"),
            "0999-12-31 00:00:00:000 x");
}

TEST(KeyText, FollowsTheClock) {
  const std::string first = GetKeyDateTimeStr("", "");
  ASSERT_EQ(first.size(), 23u);
  EXPECT_TRUE(std::regex_match(first, std::regex(R"(\d{4}-\d\d-\d\d \d\d.\d\d.\d\d.\d{3})")))
      << first;
  std::this_thread::sleep_for(std::chrono::milliseconds(3));
  EXPECT_NE(GetKeyDateTimeStr("", ""), first);
}

}  // namespace
