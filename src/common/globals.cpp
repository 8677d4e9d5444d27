#include "common/globals.h"

#include "common/hv_inifile.h"

std::string qPathToAppDataDir;
std::string qPathToIniDir;
std::string qPathToDataBaseFile;
std::string qPathToDataBaseDir;
std::string qPathToRepoDir;
std::unique_ptr<THVIniClass> qIniPropStorage;
std::int32_t qCurrAppMigration = 0;
bool qInd_ProblDataBase = false;
