#include "common/ZL_Conversie.h"

#include <charconv>

namespace {

bool IsSlash(char c) {
  return c == '/' || c == '\\';
}

bool IsNameDelimiter(const PathFlavour& flavour, char c) {
  return IsSlash(c) || (flavour.driveLetters && c == ':');
}

// Index where the file name of `path` starts.
size_t FileNameStart(const PathFlavour& flavour, std::string_view path) {
  for (size_t i = path.size(); i > 0; --i)
    if (IsNameDelimiter(flavour, path[i - 1])) return i;
  return 0;
}

// Position of the extension's "." in `name`, npos when it has none.
size_t ExtensionStart(std::string_view name) {
  const size_t dot = name.rfind('.');
  return dot == 0 ? std::string_view::npos : dot;
}

// `value` in at least `width` digits, as "%0*d" writes it; a key is stamped
// on every new row, so this stays clear of the formatted-output machinery.
void AppendPadded(std::string& out, int value, int width) {
  char digits[24];
  const long long magnitude = value < 0 ? -static_cast<long long>(value) : value;
  const char* end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
  const int count = int(end - digits) + (value < 0 ? 1 : 0);
  if (value < 0) out += '-';
  if (count < width) out.append(size_t(width - count), '0');
  out.append(digits, size_t(end - digits));
}

}  // namespace

std::string pathCombine(const PathFlavour& flavour, std::string_view aFirstPart,
                        std::string_view aSecondPart) {
  if (!aSecondPart.empty() && aSecondPart.front() == flavour.separator)
    aSecondPart.remove_prefix(1);
  std::string result(aFirstPart);
  if (result.empty() || !IsSlash(result.back())) result += flavour.separator;
  result += aSecondPart;
  return result;
}

std::string pathCombine(std::string_view aFirstPart, std::string_view aSecondPart) {
  return pathCombine(kNativePaths, aFirstPart, aSecondPart);
}

std::string ExtractFileName(const PathFlavour& flavour, std::string_view aPath) {
  return std::string(aPath.substr(FileNameStart(flavour, aPath)));
}

std::string ExtractFileName(std::string_view aPath) {
  return ExtractFileName(kNativePaths, aPath);
}

std::string ExtractFileDir(const PathFlavour& flavour, std::string_view aPath) {
  size_t end = FileNameStart(flavour, aPath);
  const bool dropSeparator =
      end > 1 && IsSlash(aPath[end - 1]) && !IsNameDelimiter(flavour, aPath[end - 2]);
  if (dropSeparator) --end;
  return std::string(aPath.substr(0, end));
}

std::string ExtractFileDir(std::string_view aPath) {
  return ExtractFileDir(kNativePaths, aPath);
}

std::string GetFileNmWithoutExt(const PathFlavour& flavour, std::string_view aPath) {
  bool blank = true;
  for (char c : aPath) blank = blank && static_cast<unsigned char>(c) <= 32;
  if (blank) return {};
  const std::string name = ExtractFileName(flavour, aPath);
  return name.substr(0, ExtensionStart(name));
}

std::string GetFileNmWithoutExt(std::string_view aPath) {
  return GetFileNmWithoutExt(kNativePaths, aPath);
}

std::string InsertSufixInFilePath(const PathFlavour& flavour, std::string_view aPath,
                                  std::string_view aSufix) {
  const std::string name = ExtractFileName(flavour, aPath);
  const size_t dot = ExtensionStart(name);
  const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
  const std::string stem = GetFileNmWithoutExt(flavour, aPath);
  return pathCombine(flavour, ExtractFileDir(flavour, aPath),
                     stem + std::string(aSufix) + extension);
}

std::string InsertSufixInFilePath(std::string_view aPath, std::string_view aSufix) {
  return InsertSufixInFilePath(kNativePaths, aPath, aSufix);
}

std::string FormatKeyDateTime(const platform::LocalDateTime& moment, std::string_view timeSeparator,
                              std::string_view aPrefix, std::string_view aSuffix) {
  struct Token {
    std::string_view pattern;
    int value;
  };
  const Token tokens[] = {{"YYYY", moment.year},      {"MM", moment.month},  {"DD", moment.day},
                          {"hh", moment.hour},        {"nn", moment.minute}, {"ss", moment.second},
                          {"zzz", moment.millisecond}};
  std::string result;
  if (!aPrefix.empty()) result.append(aPrefix).append(" ");
  std::string_view format = gStndKeyDateTimeFormat;
  while (!format.empty()) {
    bool matched = false;
    for (const Token& token : tokens) {
      if (format.starts_with(token.pattern)) {
        AppendPadded(result, token.value, int(token.pattern.size()));
        format.remove_prefix(token.pattern.size());
        matched = true;
        break;
      }
    }
    if (matched) continue;
    if (format.front() == ':')
      result += timeSeparator;
    else
      result += format.front();
    format.remove_prefix(1);
  }
  if (!aSuffix.empty()) result.append(" ").append(aSuffix);
  return result;
}

std::string GetKeyDateTimeStr(std::string_view aPrefix, std::string_view aSuffix) {
  return FormatKeyDateTime(platform::Now(), platform::TimeSeparator(), aPrefix, aSuffix);
}
