#pragma once
// The program's own key=value settings file. No sections: a key is found by
// a plain substring search in each line, lines holding ";" are skipped when
// reading (not when writing), and every call reads the whole file afresh;
// a write rewrites it. Nothing is cached, so several objects on one file see
// each other's writes at once.
//
// Lines are written with CR LF; LF, CR and CR LF are read. A file that starts
// with a byte-order mark (UTF-8, UTF-16 LE or BE) is read in that encoding
// and rewritten in it, mark included; other files are UTF-8 without a mark.
// A rewrite changes only the line it writes: every other line keeps its
// bytes, also where they are not well-formed text.
//
// A write that cannot save the file raises AppError to the caller; the file
// is replaced only by a complete new one, with the old one's mode. A file
// that is there but cannot be read (no permission, a folder in its place)
// raises AppError from every read and write, so its entries are never taken
// for missing ones nor written over.
#include <cstdint>
#include <string>
#include <vector>

class THVIniClass {
 public:
  // The file `aFileNm` in `aDir`; created empty when missing. When creating it
  // fails, one line goes to the standard output and the object stays usable.
  THVIniClass(const std::string& aDir, const std::string& aFileNm);
  // The same with the application settings file name.
  explicit THVIniClass(const std::string& aDir);
  // The file `aFileNm` in `aDir`: a separator is put between them unless
  // `aDir` ends in one (also when `aDir` is empty).
  static std::string PathFor(const std::string& aDir, const std::string& aFileNm);

  std::string ReadIniString(const std::string& aSettingKey, const std::string& aDefValue) const;
  // The default for a missing or empty value and for one that is not a whole
  // decimal 32-bit number.
  std::int32_t ReadIniInteger(const std::string& aSettingKey, std::int32_t aDefValue) const;
  void WriteIniString(const std::string& aSettingKey, const std::string& aValue) const;
  void WriteIniInteger(const std::string& aSettingKey, std::int32_t aValue) const;
  // The file's lines in file order; none when nothing is at its path.
  void ReadIniFile(std::vector<std::string>& aLines) const;

  const std::string& PathToIniFile() const { return _PathToIniFile; }

 private:
  std::string
      _PathToIniFile;  // NOLINT(bugprone-reserved-identifier): the program's historical name
};
