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

// The text of Genesis from the sample corpus.
std::string GenesisText();
std::string GenesisPath();
// Puts every distinct sign of Genesis into the Items table of `dbPath`, with
// `rendering` as its phonetic sign and keys as the program would give them.
void FillGenesisSigns(const std::string& dbPath, const std::string& rendering);
