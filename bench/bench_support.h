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
// Puts every distinct sign of Genesis into the Items table of `dbPath`, with
// `rendering` as its phonetic sign and keys as the program would give them.
void FillGenesisSigns(const std::string& dbPath, const std::string& rendering);

// Genesis repeated until the text has the whole Hebrew Bible's size, 2.8
// million UTF-16 code units, cut at a line end. It holds exactly the signs
// of Genesis, so FillGenesisSigns fills a table with every one of them.
std::string BibleSizedText();
