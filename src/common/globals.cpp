#include "common/globals.h"

#include "common/app_context.h"
#include "common/hv_inifile.h"

std::string& qPathToAppDataDir = ProcessPaths().appDataDir;
std::string& qPathToIniDir = ProcessPaths().iniDir;
std::string& qPathToDataBaseFile = ProcessPaths().dataBaseFile;
std::string& qPathToDataBaseDir = ProcessPaths().dataBaseDir;
std::string& qPathToRepoDir = ProcessPaths().repoDir;
std::unique_ptr<THVIniClass> qIniPropStorage;
std::int32_t qCurrAppMigration = 0;
bool qInd_ProblDataBase = false;
