#include <gtest/gtest.h>

#include <filesystem>

#include "common/hv_inifile.h"
#include "platform/app_error.h"
#include "platform/file_system.h"
#include "support/temp_dir.h"

namespace {

class IniFile : public ::testing::Test {
 protected:
  std::string Path() const { return dir_ / "IniSettings.ini"; }
  void Given(const std::string& bytes) { WriteFile(Path(), bytes); }
  std::string Bytes() const { return ReadFile(Path()); }
  THVIniClass Ini() const { return THVIniClass(dir_.Path()); }

  TempDir dir_;
};

TEST_F(IniFile, ConstructorAddsSeparatorAndCreatesAnEmptyFile) {
  THVIniClass withSlash(dir_.Path() + "/", "a.ini");
  THVIniClass without(dir_.Path(), "a.ini");
  EXPECT_EQ(withSlash.PathToIniFile(), dir_.Path() + "/a.ini");
  EXPECT_EQ(without.PathToIniFile(), dir_ / "a.ini");
  EXPECT_EQ(ReadFile(dir_ / "a.ini"), "");
  EXPECT_EQ(THVIniClass::PathFor("", "a.ini"), NativePath("/a.ini"));
  EXPECT_EQ(Ini().PathToIniFile(), Path());
}

TEST_F(IniFile, ConstructorInMissingFolderReportsOnStandardOutput) {
  testing::internal::CaptureStdout();
  THVIniClass ini(dir_ / "missing", "a.ini");
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(printed.starts_with("String could not be written. Details: EFCreateError: "))
      << printed;
  EXPECT_EQ(ini.ReadIniString("Key", "dflt"), "dflt");
  EXPECT_THROW(ini.WriteIniString("Key", "v"), AppError);
}

TEST_F(IniFile, AFileThatCannotBeReadRaisesOnEveryReadAndWrite) {
  std::filesystem::create_directories(FsPath(Path()));  // a folder where the file should be
  testing::internal::CaptureStdout();
  const THVIniClass ini(dir_.Path());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_THROW(ini.ReadIniString("Key", "dflt"), AppError);
  EXPECT_THROW(ini.ReadIniInteger("Key", 7), AppError);
  std::vector<std::string> lines;
  EXPECT_THROW(ini.ReadIniFile(lines), AppError);
  EXPECT_THROW(ini.WriteIniString("Key", "v"), AppError);
  EXPECT_TRUE(std::filesystem::is_directory(FsPath(Path())));
}

TEST_F(IniFile, ReadingFindsTheFirstLineContainingTheKey) {
  Given("MyDataBasePath=upper\r\nDataBasePath=mine\r\n");
  EXPECT_EQ(Ini().ReadIniString("DataBasePath", ""), "upper");
  Ini().WriteIniString("DataBasePath", "new");
  EXPECT_EQ(Bytes(), "DataBasePath=new\r\nDataBasePath=mine\r\n");
  EXPECT_EQ(Ini().ReadIniString("DataBasePath", ""), "new");
}

TEST_F(IniFile, CommentLinesAreSkippedOnReadButReplacedOnWrite) {
  Given("; Key=commented\r\nKey=real\r\n");
  EXPECT_EQ(Ini().ReadIniString("Key", "d"), "real");
  Ini().WriteIniString("Key", "written");
  EXPECT_EQ(Bytes(), "Key=written\r\nKey=real\r\n");
}

TEST_F(IniFile, ValueWithSemicolonReadsAsDefaultOrALaterLine) {
  Ini().WriteIniString("Key", "a;b");
  EXPECT_EQ(Bytes(), "Key=a;b\r\n");
  EXPECT_EQ(Ini().ReadIniString("Key", "dflt"), "dflt");
  Given("Key=a;b\r\nKey=later\r\n");
  EXPECT_EQ(Ini().ReadIniString("Key", "dflt"), "later");
}

TEST_F(IniFile, BlanksAroundTheValueAreTrimmedOnReadOnly) {
  Given("  Key \t=  spaced value \t\r\n");
  EXPECT_EQ(Ini().ReadIniString("Key", ""), "spaced value");
  Ini().WriteIniString("Other", "  kept  ");
  EXPECT_EQ(Bytes(), "  Key \t=  spaced value \t\r\nOther=  kept  \r\n");
  EXPECT_EQ(Ini().ReadIniString("Other", ""), "kept");
}

TEST_F(IniFile, LineWithoutEqualsSignYieldsTheWholeTrimmedLine) {
  Given("  LoneKey  \r\n");
  EXPECT_EQ(Ini().ReadIniString("LoneKey", "d"), "LoneKey");
}

TEST_F(IniFile, EmptyValueIsNotTheDefaultExceptForIntegers) {
  Given("Key=\r\n");
  EXPECT_EQ(Ini().ReadIniString("Key", "dflt"), "");
  EXPECT_EQ(Ini().ReadIniInteger("Key", 7), 7);
}

TEST_F(IniFile, EmptyAndMissingFilesYieldDefaults) {
  THVIniClass ini(dir_.Path(), "x.ini");
  EXPECT_EQ(ini.ReadIniString("Key", "d"), "d");
  std::remove((dir_ / "x.ini").c_str());
  EXPECT_EQ(ini.ReadIniInteger("Key", 3), 3);
  EXPECT_TRUE(platform::RealFiles().FileExists(dir_ / "x.ini"));  // a read creates it again
}

TEST_F(IniFile, WritingReplacesOneLineOrAppendsAtTheEnd) {
  Given("A=1\r\nB=2\r\n");
  Ini().WriteIniString("A", "one");
  Ini().WriteIniString("A", "uno");
  Ini().WriteIniString("C", "3");
  EXPECT_EQ(Bytes(), "A=uno\r\nB=2\r\nC=3\r\n");
}

TEST_F(IniFile, LineBreaksOfEveryKindAreRead) {
  Given("A=1\nB=2\rC=3\r\nD=4");
  EXPECT_EQ(Ini().ReadIniString("B", ""), "2");
  EXPECT_EQ(Ini().ReadIniString("C", ""), "3");
  EXPECT_EQ(Ini().ReadIniString("D", ""), "4");
  Ini().WriteIniString("A", "x");
  EXPECT_EQ(Bytes(), "A=x\r\nB=2\r\nC=3\r\nD=4\r\n");
}

TEST_F(IniFile, ValueWithLineBreakBecomesTwoLines) {
  Ini().WriteIniString("Key", "first\r\nsecond");
  EXPECT_EQ(Ini().ReadIniString("Key", ""), "first");
  std::vector<std::string> lines;
  Ini().ReadIniFile(lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"Key=first", "second"}));
}

TEST_F(IniFile, ByteOrderMarkFilesKeepTheirEncoding) {
  struct Case {
    std::string name, before, after;
  } cases[] = {
      {"utf-8", "\xEF\xBB\xBFK=\xD7\x90\r\n", "\xEF\xBB\xBFK=\xD7\x90\r\nN=\xD7\x91\r\n"},
      {"utf-16le", std::string("\xFF\xFEK\0=\0\xD0\x05\r\0\n\0", 12),
       std::string("\xFF\xFEK\0=\0\xD0\x05\r\0\n\0N\0=\0\xD1\x05\r\0\n\0", 22)},
      {"utf-16be", std::string("\xFE\xFF\0K\0=\x05\xD0\0\r\0\n", 12),
       std::string("\xFE\xFF\0K\0=\x05\xD0\0\r\0\n\0N\0=\x05\xD1\0\r\0\n", 22)},
  };
  for (const Case& c : cases) {
    Given(c.before);
    EXPECT_EQ(Ini().ReadIniString("K", ""), "\xD7\x90") << c.name;
    Ini().WriteIniString("N", "\xD7\x91");
    EXPECT_EQ(Bytes(), c.after) << c.name;
    EXPECT_EQ(Ini().ReadIniString("N", ""), "\xD7\x91") << c.name;
  }
}

TEST_F(IniFile, LinesTheWriteDoesNotChangeKeepTheirBytes) {
  const std::string le = "\xFF\xFE";
  struct Case {
    std::string name, before, after;
  } cases[] = {
      {"utf-16le, a lone surrogate",
       le + std::string("A\0=\0\x00\xD8\r\0\n\0K\0=\0"
                        "1\0\r\0\n\0",
                        20),
       le + std::string("A\0=\0\x00\xD8\r\0\n\0K\0=\0"
                        "2\0\r\0\n\0",
                        20)},
      {"utf-16le, an odd trailing byte",
       le + std::string("K\0=\0"
                        "1\0\r\0\n\0\x41",
                        11),
       le + std::string("K\0=\0"
                        "2\0\r\0\n\0\x41",
                        11)},
      {"utf-8, bytes that are no UTF-8", "A=\xD7\xFF\rK=1\r\n", "A=\xD7\xFF\r\nK=2\r\n"},
  };
  for (const Case& c : cases) {
    Given(c.before);
    Ini().WriteIniString("K", "2");
    EXPECT_EQ(Bytes(), c.after) << c.name;
    EXPECT_EQ(Ini().ReadIniString("K", ""), "2") << c.name;
  }
}

TEST_F(IniFile, IntegersReadOnlyWhenWholeDecimal32BitNumbers) {
  const std::pair<std::string, int> cases[] = {
      {"110", 110},
      {"-3", -3},
      {"+5", 5},
      {"0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", 99},
      {"12ab", 99},
      {"1 2", 99},
      {"abc", 99},
      {"$10", 99},
      {"+-1", 99},
      {"1.5", 99},
      {"-", 99},
  };
  for (const auto& [stored, expected] : cases) {
    Given("N=" + stored + "\r\n");
    EXPECT_EQ(Ini().ReadIniInteger("N", 99), expected) << stored;
  }
  Ini().WriteIniInteger("N", -42);
  EXPECT_EQ(Bytes(), "N=-42\r\n");
}

TEST_F(IniFile, WriteIntoMissingFolderRaisesToTheCaller) {
  THVIniClass ini(dir_ / "gone", "x.ini");
  EXPECT_THROW(ini.WriteIniInteger("Key", 1), AppError);
}

TEST_F(IniFile, SeveralObjectsOnOneFileSeeEachOthersWrites) {
  THVIniClass first(dir_.Path(), "shared.ini");
  THVIniClass second(dir_.Path(), "shared.ini");
  first.WriteIniString("A", "1");
  second.WriteIniString("B", "2");
  EXPECT_EQ(first.ReadIniString("B", ""), "2");
  EXPECT_EQ(ReadFile(dir_ / "shared.ini"), "A=1\r\nB=2\r\n");
}

}  // namespace
