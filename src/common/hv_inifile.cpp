#include "common/hv_inifile.h"

#include <algorithm>
#include <functional>

#include "common/blank_text.h"
#include "common/globals.h"
#include "common/integer_text.h"
#include "common/text_codec.h"
#include "platform/app_error.h"
#include "platform/console.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/program_text.h"

namespace {

enum class Encoding { Utf8, Utf8Bom, Utf16Le, Utf16Be };

// One line of the file: its text, searched for keys, and its bytes as the
// file holds them, written back unchanged unless the line was rewritten, so
// a line the program does not change comes back byte for byte (also where it
// is not well-formed text).
struct IniLine {
  std::string text;  // UTF-8
  std::string raw;   // in the file's encoding, without the line break
  bool rewritten = false;
};

struct IniDocument {
  Encoding encoding = Encoding::Utf8;
  std::vector<IniLine> lines;
  std::string tail;  // an odd byte after the last whole UTF-16 unit, kept at the end
};

const std::string kUtf8Bom = "\xEF\xBB\xBF";

bool EndsInSeparator(const std::string& dir) {
  return !dir.empty() && (dir.back() == '/' || dir.back() == platform::kPathSeparator);
}

bool IsUtf16(Encoding encoding) {
  return encoding == Encoding::Utf16Le || encoding == Encoding::Utf16Be;
}

char16_t UnitAt(std::string_view bytes, size_t i, bool bigEndian) {
  const auto first = static_cast<unsigned char>(bytes[i]),
             second = static_cast<unsigned char>(bytes[i + 1]);
  return char16_t(bigEndian ? (first << 8) | second : (second << 8) | first);
}

std::string Encode(std::string_view utf8, Encoding encoding) {
  if (!IsUtf16(encoding)) return std::string(utf8);
  const bool bigEndian = encoding == Encoding::Utf16Be;
  std::string bytes;
  for (char16_t unit : Utf8ToUtf16(utf8)) {
    const char hi = char(unit >> 8), lo = char(unit & 0xFF);
    bytes += bigEndian ? hi : lo;
    bytes += bigEndian ? lo : hi;
  }
  return bytes;
}

// Splits `bytes` into lines at CR LF, LF or CR, each a run of `unitSize`
// bytes read by `unitAt`.
template <class UnitAt>
std::vector<IniLine> SplitLines(std::string_view bytes, size_t unitSize, UnitAt unitAt,
                                const std::function<std::string(std::string_view)>& decode) {
  std::vector<IniLine> lines;
  size_t start = 0;
  const size_t end = bytes.size() - bytes.size() % unitSize;
  for (size_t i = 0; i < end; i += unitSize) {
    const char16_t unit = unitAt(i);
    if (unit != u'\r' && unit != u'\n') continue;
    const std::string_view raw = bytes.substr(start, i - start);
    lines.push_back({decode(raw), std::string(raw)});
    if (unit == u'\r' && i + unitSize < end && unitAt(i + unitSize) == u'\n') i += unitSize;
    start = i + unitSize;
  }
  if (start < end) {
    const std::string_view raw = bytes.substr(start, end - start);
    lines.push_back({decode(raw), std::string(raw)});
  }
  return lines;
}

IniDocument Parse(std::string_view bytes) {
  IniDocument doc;
  if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) {
    const bool bigEndian = bytes[0] == '\xFE';
    doc.encoding = bigEndian ? Encoding::Utf16Be : Encoding::Utf16Le;
    const std::string_view units = bytes.substr(2);
    doc.tail = std::string(units.substr(units.size() - units.size() % 2));
    doc.lines = SplitLines(
        units, 2, [&](size_t i) { return UnitAt(units, i, bigEndian); },
        [&](std::string_view raw) {
          std::u16string text;
          for (size_t i = 0; i + 1 < raw.size(); i += 2) text += UnitAt(raw, i, bigEndian);
          return Utf16ToUtf8(text);
        });
    return doc;
  }
  if (bytes.starts_with(kUtf8Bom)) {
    doc.encoding = Encoding::Utf8Bom;
    bytes.remove_prefix(3);
  }
  doc.lines = SplitLines(
      bytes, 1, [&](size_t i) { return char16_t(static_cast<unsigned char>(bytes[i])); },
      [](std::string_view raw) { return std::string(raw); });
  return doc;
}

std::string Serialize(const IniDocument& doc) {
  std::string bytes;
  if (doc.encoding == Encoding::Utf8Bom) bytes = kUtf8Bom;
  if (IsUtf16(doc.encoding)) bytes = Encode("\xEF\xBB\xBF", doc.encoding);  // U+FEFF, the mark
  const std::string lineBreak = Encode("\r\n", doc.encoding);
  for (const IniLine& line : doc.lines)
    bytes += (line.rewritten ? Encode(line.text, doc.encoding) : line.raw) + lineBreak;
  return bytes + doc.tail;
}

// A file that exists but cannot be read raises: rewriting it from nothing
// would lose its other entries, and reading it as empty would quietly put
// every default in the place of what the user set.
IniDocument Load(const std::string& path) {
  platform::FileSystem& files = platform::RealFiles();
  if (!files.FileExists(path) && !files.DirectoryExists(path)) return {};
  return Parse(files.ReadWholeFile(path));
}

}  // namespace

std::string THVIniClass::PathFor(const std::string& aDir, const std::string& aFileNm) {
  return aDir + (EndsInSeparator(aDir) ? "" : std::string(1, platform::kPathSeparator)) + aFileNm;
}

THVIniClass::THVIniClass(const std::string& aDir, const std::string& aFileNm)
    : _PathToIniFile(PathFor(aDir, aFileNm)) {
  try {
    platform::CreateEmptyFile(_PathToIniFile);
  } catch (const AppError& error) {
    platform::WriteLine(
        Formatted(Translated("common", "String could not be written. Details: %1: %2"),
                  {error.Kind(), error.what()}));
  }
}

THVIniClass::THVIniClass(const std::string& aDir) : THVIniClass(aDir, cns_IniFileNm) {}

void THVIniClass::ReadIniFile(std::vector<std::string>& aLines) const {
  aLines.clear();
  for (IniLine& line : Load(_PathToIniFile).lines) aLines.push_back(std::move(line.text));
}

std::string THVIniClass::ReadIniString(const std::string& aSettingKey,
                                       const std::string& aDefValue) const {
  try {
    platform::CreateEmptyFile(_PathToIniFile);
  } catch (const AppError&) {
    // A settings folder that cannot hold the file simply has no settings.
  }
  std::vector<std::string> lines;
  ReadIniFile(lines);
  for (const std::string& line : lines) {
    if (line.find(aSettingKey) == std::string::npos || line.find(';') != std::string::npos)
      continue;
    const size_t eq = line.find('=');
    return std::string(TrimBlanks(eq == std::string::npos ? std::string_view(line)
                                                          : std::string_view(line).substr(eq + 1)));
  }
  return aDefValue;
}

std::int32_t THVIniClass::ReadIniInteger(const std::string& aSettingKey,
                                         std::int32_t aDefValue) const {
  return ParseInt32(ReadIniString(aSettingKey, "")).value_or(aDefValue);
}

void THVIniClass::WriteIniString(const std::string& aSettingKey, const std::string& aValue) const {
  IniDocument doc = Load(_PathToIniFile);
  const IniLine entry{aSettingKey + "=" + aValue, {}, true};
  const auto line = std::find_if(doc.lines.begin(), doc.lines.end(), [&](const IniLine& l) {
    return l.text.find(aSettingKey) != std::string::npos;
  });
  if (line != doc.lines.end())
    *line = entry;
  else
    doc.lines.push_back(entry);
  platform::WriteWholeFile(_PathToIniFile, Serialize(doc));
}

void THVIniClass::WriteIniInteger(const std::string& aSettingKey, std::int32_t aValue) const {
  WriteIniString(aSettingKey, std::to_string(aValue));
}
