#pragma once
// Process-wide state and the constants that name the program's data
// locations and settings keys. Set on the GUI thread during start-up; they
// live until the process ends. The q... paths are the fields of
// ProcessPaths() (common/app_context.h), the paths of the program's context.
#include <cstdint>
#include <memory>
#include <string>

class THVIniClass;

// Data locations.
inline const std::string cns_WinDataLocation = "Harvelo";
inline const std::string cns_Apl_SoftwareNm = "Lorvanta";
inline const std::string cns_DataDirIni = "IniFiles";
inline const std::string cns_DataDirDatabase = "DataBases";
inline const std::string cns_DataBaseNm = "dbLorvanta.db";
inline const std::string cns_DataDirRepo = "RepoDir_UserFiles";
#ifdef _WIN32
inline const std::string cns_PathToSqliteDll = "SqliteDll-64\\sqlite3.dll";
#else
inline const std::string cns_PathToSqliteDll = "SqliteDll-64/libsqlite3.so";
#endif
inline const std::string cns_IniFileNm = "IniSettings.ini";

// Version.
inline const std::string cns_Apl_Version = "1.1.0";
inline const std::string cns_OS = "Win64";

// Keys of the application settings file.
inline const std::string cns_Ini_DataBasePath = "DataBasePath";
inline const std::string cns_Ini_PathToRepoDir = "PathToRepoDir";
inline const std::string cns_Ini_CurrAppMigration = "CurrAppMigration";
inline const std::string cns_Ini_DBBackupDir = "DBBackupDir";
inline const std::string cns_Ini_LastDBBackup = "LastDBBackup";

// Name-suffix stems of backups and of a database set aside by a restore.
inline const std::string cns_VersionExt = "-Ver-";
inline const std::string cns_Old = "-Old-";

extern std::string& qPathToAppDataDir;
extern std::string& qPathToIniDir;
extern std::string& qPathToDataBaseFile;  // the database used for the whole run
extern std::string& qPathToDataBaseDir;
extern std::string& qPathToRepoDir;
extern std::unique_ptr<THVIniClass> qIniPropStorage;  // "IniSettings.ini"
extern std::int32_t qCurrAppMigration;
extern bool qInd_ProblDataBase;  // start-up has no usable database; never reset
