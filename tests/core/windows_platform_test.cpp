// The Windows branches of the platform layer where Windows differs from
// POSIX: handles that lock files, file attributes, the known folders, the
// locale's time separator and the UTF-16 API.
#include <gtest/gtest.h>
#include <shlobj.h>
#include <windows.h>

#include <set>

#include "platform/app_error.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/local_clock.h"
#include "platform/windows_text.h"
#include "support/temp_dir.h"

namespace {

using platform::Widen;

// A handle on `path` that shares only reading, as an editor or a virus
// scanner may hold a file.
class HeldFile {
 public:
  HeldFile(const std::string& path, DWORD sharing)
      : handle_(CreateFileW(Widen(path).c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~HeldFile() {
    if (Held()) CloseHandle(handle_);
  }
  bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE handle_;
};

TEST(WindowsFiles, AFileHeldOpenIsNotReplacedAndNothingIsLeftBehind) {
  TempDir dir;
  WriteFile(dir / "settings.ini", "old");
  WriteFile(dir / "source.db", "new");
  {
    HeldFile held(dir / "settings.ini", FILE_SHARE_READ);
    ASSERT_TRUE(held.Held());
    const platform::FileResult copy =
        platform::RealFiles().CopyFileOverwrite(dir / "source.db", dir / "settings.ini");
    EXPECT_FALSE(copy);
    EXPECT_EQ(copy.Reason(), platform::SystemErrorText(ERROR_ACCESS_DENIED));
    try {
      platform::WriteWholeFile(dir / "settings.ini", "newer");
      ADD_FAILURE() << "no error raised";
    } catch (const AppError& error) {
      EXPECT_NE(std::string(error.what()).find(platform::SystemErrorText(ERROR_ACCESS_DENIED)),
                std::string::npos)
          << error.what();
    }
  }
  EXPECT_EQ(ReadFile(dir / "settings.ini"), "old");
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"settings.ini", "source.db"}));
}

TEST(WindowsFiles, ASourceLockedByAnotherProgramLeavesTheTargetAlone) {
  TempDir dir;
  WriteFile(dir / "source.db", "new");
  WriteFile(dir / "copy.db", "old");
  {
    HeldFile locked(dir / "source.db", 0);
    ASSERT_TRUE(locked.Held());
    const platform::FileResult copy =
        platform::RealFiles().CopyFileOverwrite(dir / "source.db", dir / "copy.db");
    EXPECT_FALSE(copy);
    EXPECT_EQ(copy.Reason(), platform::SystemErrorText(ERROR_SHARING_VIOLATION));
  }
  EXPECT_EQ(ReadFile(dir / "copy.db"), "old");
  EXPECT_EQ(dir.Names(), (std::set<std::string>{"copy.db", "source.db"}));
}

TEST(WindowsFiles, ReplacingKeepsTheHiddenAttribute) {
  TempDir dir;
  const std::wstring path = Widen(dir / "settings.ini");
  WriteFile(dir / "settings.ini", "old");
  ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_HIDDEN));
  platform::WriteWholeFile(dir / "settings.ini", "new");
  EXPECT_TRUE(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_HIDDEN);
  WriteFile(dir / "plain.ini", "plain");
  EXPECT_FALSE(GetFileAttributesW(Widen(dir / "plain.ini").c_str()) & FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(ReadFile(dir / "settings.ini"), "new");
}

TEST(WindowsEnvironment, LocalAppDataIsTheSystemsFolder) {
  wchar_t* known = nullptr;
  ASSERT_EQ(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &known), S_OK);
  const std::string folder = platform::Narrow(known);
  CoTaskMemFree(known);
  EXPECT_EQ(platform::LocalAppDataDir(), folder);
}

TEST(WindowsClock, TimeSeparatorIsOnePunctuationCharacterOrAColon) {
  const std::pair<std::wstring, std::string>
      cases[] =
          {
              {L":", ":"},      {L".", "."},      {L"-", "-"}, {L"", ":"},
              {L" ", ":"},      {L"h", ":"},      {L"5", ":"}, {L"::", ":"},
              {L" : ", ":"},    {L"\u00B7", ":"},  // a middle dot: punctuation, but not ASCII
              {L"\u6642", ":"},                    // a word, as in East Asian formats
          };
  for (const auto& [localeText, separator] : cases)
    EXPECT_EQ(platform::TimeSeparatorOfLocaleText(localeText), separator)
        << platform::Narrow(localeText);

  wchar_t locale[8] = {};
  ASSERT_GT(GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STIME, locale, 8), 0);
  EXPECT_EQ(platform::TimeSeparator(), platform::TimeSeparatorOfLocaleText(locale));
}

TEST(WindowsText, ConversionsKeepEveryCharacter) {
  const std::string utf8 = "\xD7\xA9\xD7\x81\xD6\xB8 a \xF0\x9D\x84\x9E";  // shin, qamats, G clef
  const std::wstring utf16 = L"\u05E9\u05C1\u05B8 a \U0001D11E";
  EXPECT_EQ(Widen(utf8), utf16);
  EXPECT_EQ(platform::Narrow(utf16), utf8);
  EXPECT_EQ(Widen(""), L"");
  EXPECT_EQ(Widen("ab\xFF"), L"ab\uFFFD");
}

TEST(WindowsText, SystemErrorTextIsTheSystemsOwnLine) {
  const std::string text = platform::SystemErrorText(ERROR_FILE_NOT_FOUND);
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text.back(), '\n');
  EXPECT_EQ(text.find("system error"), std::string::npos) << text;
  EXPECT_EQ(platform::SystemErrorText(0x2FFFFFFF), "system error 805306367");
}

}  // namespace
