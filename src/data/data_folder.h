#pragma once
// Where the program's files are: the data folder under the local
// application-data folder, the database this program would use, and the
// empty database that ships beside the executable. Reads only: nothing is
// created or asked here, so both programs can use it.
#include <string>

namespace platform {
class FileSystem;
}

// The data folder: the local application-data folder + "Harvelo" + "Lorvanta".
std::string AppDataDir();
// The default folder of the database within `dataDir`.
std::string DefaultDataBaseDir(const std::string& dataDir);
// The database this program would use, read from the settings file:
// "DataBasePath", else the default path. Raises AppError when a settings
// file is there (as `files` sees it) but cannot be read.
std::string DataBaseFileInUse(platform::FileSystem& files);
// The empty database that ships beside the executables in `exeDir`.
std::string TemplateDataBaseFile(const std::string& exeDir);
