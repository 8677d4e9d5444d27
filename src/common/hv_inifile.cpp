#include "common/hv_inifile.h"

#include "common/blank_text.h"
#include "common/globals.h"
#include "common/integer_text.h"
#include "common/text_codec.h"
#include "platform/app_error.h"
#include "platform/console.h"
#include "platform/environment.h"
#include "platform/file_system.h"

namespace {

enum class Encoding { Utf8, Utf8Bom, Utf16Le, Utf16Be };

struct IniDocument {
  Encoding encoding = Encoding::Utf8;
  std::vector<std::string> lines;
};

const std::string kUtf8Bom = "\xEF\xBB\xBF";

bool EndsInSeparator(const std::string& dir) {
  return !dir.empty() && (dir.back() == '/' || dir.back() == platform::kPathSeparator);
}

std::u16string DecodeUtf16(std::string_view bytes, bool bigEndian) {
  std::u16string text;
  text.reserve(bytes.size() / 2);
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto hi = static_cast<unsigned char>(bytes[bigEndian ? i : i + 1]);
    const auto lo = static_cast<unsigned char>(bytes[bigEndian ? i + 1 : i]);
    text += char16_t((hi << 8) | lo);
  }
  return text;
}

std::string EncodeUtf16(std::u16string_view text, bool bigEndian) {
  std::string bytes;
  bytes.reserve(text.size() * 2 + 2);
  auto append = [&](char16_t unit) {
    const char hi = char(unit >> 8), lo = char(unit & 0xFF);
    bytes += bigEndian ? hi : lo;
    bytes += bigEndian ? lo : hi;
  };
  append(0xFEFF);  // the byte-order mark
  for (char16_t unit : text) append(unit);
  return bytes;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

IniDocument Parse(const std::string& bytes) {
  IniDocument doc;
  std::string_view view(bytes);
  if (view.starts_with(kUtf8Bom)) {
    doc.encoding = Encoding::Utf8Bom;
    doc.lines = SplitLines(view.substr(3));
  } else if (view.starts_with("\xFF\xFE") || view.starts_with("\xFE\xFF")) {
    const bool bigEndian = view[0] == '\xFE';
    doc.encoding = bigEndian ? Encoding::Utf16Be : Encoding::Utf16Le;
    doc.lines = SplitLines(Utf16ToUtf8(DecodeUtf16(view.substr(2), bigEndian)));
  } else {
    doc.lines = SplitLines(view);
  }
  return doc;
}

std::string Serialize(const IniDocument& doc) {
  std::string text;
  for (const std::string& line : doc.lines) text += line + "\r\n";
  switch (doc.encoding) {
    case Encoding::Utf8: return text;
    case Encoding::Utf8Bom: return kUtf8Bom + text;
    case Encoding::Utf16Le: return EncodeUtf16(Utf8ToUtf16(text), false);
    case Encoding::Utf16Be: return EncodeUtf16(Utf8ToUtf16(text), true);
  }
  return text;
}

// A file that exists but cannot be read raises: rewriting it from nothing
// would lose its other entries.
IniDocument Load(const std::string& path) {
  if (!platform::RealFiles().FileExists(path)) return {};
  return Parse(platform::ReadWholeFile(path));
}

}  // namespace

THVIniClass::THVIniClass(const std::string& aDir, const std::string& aFileNm)
    : _PathToIniFile(aDir + (EndsInSeparator(aDir) ? "" : std::string(1, platform::kPathSeparator)) +
                     aFileNm) {
  try {
    platform::CreateEmptyFile(_PathToIniFile);
  } catch (const AppError& error) {
    platform::WriteLine("String could not be written. Details: " + error.Kind() + ": " +
                        error.what());
  }
}

THVIniClass::THVIniClass(const std::string& aDir) : THVIniClass(aDir, cns_IniFileNm) {}

void THVIniClass::ReadIniFile(std::vector<std::string>& aLines) const {
  try {
    aLines = Load(_PathToIniFile).lines;
  } catch (const AppError&) {
    aLines.clear();  // an unreadable file reads as an empty one
  }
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
  const std::string entry = aSettingKey + "=" + aValue;
  bool replaced = false;
  for (std::string& line : doc.lines) {
    if (line.find(aSettingKey) != std::string::npos) {
      line = entry;
      replaced = true;
      break;
    }
  }
  if (!replaced) doc.lines.push_back(entry);
  platform::WriteWholeFile(_PathToIniFile, Serialize(doc));
}

void THVIniClass::WriteIniInteger(const std::string& aSettingKey, std::int32_t aValue) const {
  WriteIniString(aSettingKey, std::to_string(aValue));
}
