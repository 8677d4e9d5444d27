#include "data/data_folder.h"

#include "common/ZL_Conversie.h"
#include "common/globals.h"
#include "common/hv_inifile.h"
#include "platform/environment.h"
#include "platform/file_system.h"

std::string AppDataDir() {
  return pathCombine(pathCombine(platform::LocalAppDataDir(), cns_WinDataLocation),
                     cns_Apl_SoftwareNm);
}

std::string DefaultDataBaseDir(const std::string& dataDir) {
  return pathCombine(dataDir, cns_DataDirDatabase);
}

std::string DataBaseFileInUse(platform::FileSystem& files) {
  const std::string dataDir = AppDataDir();
  const std::string settingsFile = pathCombine(pathCombine(dataDir, cns_DataDirIni), cns_IniFileNm);
  // Anything at the settings file's path is read, so that a file that cannot
  // be read is reported rather than taken for a missing one.
  if (files.FileExists(settingsFile) || files.DirectoryExists(settingsFile)) {
    std::string configured =
        THVIniClass(pathCombine(dataDir, cns_DataDirIni)).ReadIniString(cns_Ini_DataBasePath, "");
    if (!configured.empty()) return configured;
  }
  return pathCombine(DefaultDataBaseDir(dataDir), cns_DataBaseNm);
}

std::string TemplateDataBaseFile(const std::string& exeDir) {
  return pathCombine(pathCombine(exeDir, cns_DataDirDatabase), cns_DataBaseNm);
}
