// Fuzz target: the settings file reader and writer on a file of any bytes,
// in any of its encodings (marks for UTF-8, UTF-16 LE and BE). Reading never
// fails; a key that no line holds, once written, reads back and adds one
// line, and every line that was there keeps its text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/hv_inifile.h"
#include "scratch_file.h"

namespace {

void Check(bool holds) {
  if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ScratchFile("IniSettings.ini", bytes);
  const THVIniClass ini(ScratchFolder(), "IniSettings.ini");
  for (const char* key : {"DataBasePath", "PathToRepoDir", "CurrAppMigration", "=", ""}) {
    (void)ini.ReadIniString(key, "default");
    (void)ini.ReadIniInteger(key, 7);
  }
  std::vector<std::string> before;
  ini.ReadIniFile(before);

  const std::string key = "FuzzKey";
  bool held = false;
  for (const std::string& line : before) held = held || line.find(key) != std::string::npos;
  if (held) return 0;
  ini.WriteIniString(key, "value");
  Check(ini.ReadIniString(key, "missing") == "value");
  std::vector<std::string> after;
  ini.ReadIniFile(after);
  Check(after.size() == before.size() + 1);
  for (size_t i = 0; i < before.size(); ++i) Check(after[i] == before[i]);
  return 0;
}
