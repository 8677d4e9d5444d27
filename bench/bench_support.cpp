#include "bench_support.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "common/ZL_Conversie.h"
#include "common/globals.h"
#include "platform/environment.h"
#include "platform/file_system.h"

ScratchDatabase::ScratchDatabase() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lorvanta-bench-XXXXXX").string();
  folder_ = mkdtemp(pattern.data());
  path_ = folder_ + "/dbLorvanta.db";
  const std::string empty = platform::ExecutableDir() + "DataBases/dbLorvanta.db";
  if (!platform::RealFiles().CopyFileOverwrite(empty, path_))
    throw std::runtime_error("cannot copy " + empty);
}

ScratchDatabase::~ScratchDatabase() { std::filesystem::remove_all(folder_); }

std::string SqliteLibraryPath() { return pathCombine(platform::ExecutableDir(), cns_PathToSqliteDll); }
