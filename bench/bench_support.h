#pragma once
// Shared set-up of the benchmarks: a scratch folder and a copy of the empty
// database beside the executables.
#include <string>

class ScratchDatabase {
 public:
  ScratchDatabase();
  ~ScratchDatabase();
  const std::string& Path() const { return path_; }
  const std::string& Folder() const { return folder_; }

 private:
  std::string folder_;
  std::string path_;
};

std::string SqliteLibraryPath();
