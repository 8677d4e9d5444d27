#pragma once
// Path, file-name and key-text helpers. Pure text functions: they never touch
// the file system. Each path helper has a form that takes the path flavour,
// so Windows paths behave the same when tested elsewhere.
#include <string>
#include <string_view>

#include "platform/environment.h"
#include "platform/local_clock.h"

struct PathFlavour {
  char separator;     // the separator the helpers insert
  bool driveLetters;  // whether "C:" ends a drive prefix
};
inline constexpr PathFlavour kWindowsPaths{'\\', true};
inline constexpr PathFlavour kPosixPaths{'/', false};
inline constexpr PathFlavour kNativePaths{platform::kPathSeparator,
                                          platform::kPathSeparator == '\\'};

// The folder and the name joined with exactly one separator: one leading
// separator of the name is dropped, and one is added after the folder unless
// it already ends in a slash or backslash (also when the folder is empty).
std::string pathCombine(const PathFlavour& flavour, std::string_view aFirstPart,
                        std::string_view aSecondPart);
std::string pathCombine(std::string_view aFirstPart, std::string_view aSecondPart);

// The file name of a path (after its last slash, backslash or drive colon).
std::string ExtractFileName(const PathFlavour& flavour, std::string_view aPath);
std::string ExtractFileName(std::string_view aPath);

// The folder of a path without its trailing separator, except that a root
// folder ("/", "\", "C:\") keeps it; empty for a bare file name.
std::string ExtractFileDir(const PathFlavour& flavour, std::string_view aPath);
std::string ExtractFileDir(std::string_view aPath);

// The file name without its last extension; a name whose only "." is its
// first character has no extension. Empty for a blank path.
std::string GetFileNmWithoutExt(const PathFlavour& flavour, std::string_view aPath);
std::string GetFileNmWithoutExt(std::string_view aPath);

// The path with `aSufix` put between the file name and its extension.
std::string InsertSufixInFilePath(const PathFlavour& flavour, std::string_view aPath,
                                  std::string_view aSufix);
std::string InsertSufixInFilePath(std::string_view aPath, std::string_view aSufix);

// The key-text pattern: ':' stands for the regional time separator.
inline constexpr std::string_view gStndKeyDateTimeFormat = "YYYY-MM-DD hh:nn:ss:zzz";

// The moment in `gStndKeyDateTimeFormat`, with "prefix " before it and
// " suffix" after it when these are not empty.
std::string FormatKeyDateTime(const platform::LocalDateTime& moment, std::string_view timeSeparator,
                              std::string_view aPrefix, std::string_view aSuffix);

// FormatKeyDateTime of the current local time and the regional separator.
std::string GetKeyDateTimeStr(std::string_view aPrefix, std::string_view aSuffix);
