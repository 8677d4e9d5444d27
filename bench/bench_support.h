#pragma once
// Shared set-up of the benchmarks: a scratch folder and a copy of the empty
// database beside the executables.
#include <string>
#include <vector>

class ScratchDatabase {
 public:
  // A copy of the empty template in a new folder under `under` (by default
  // the temporary folder; "/dev/shm" keeps the disk's syncs out of a figure).
  explicit ScratchDatabase(const std::string& under = {});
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

// The same size, with as many distinct signs as the whole Bible has (6,410):
// the signs Genesis lacks are made from its letters with other marks, and
// each goes in once as a word of its own at the end of a line, so that the
// text is still Genesis over and over with a few words more.
std::string BibleSizedTextWithBibleSigns();
constexpr size_t kBibleDistinctSigns = 6410;

// Puts every distinct sign of `text`, as the engine cuts it, into the Items
// table of `dbPath` (see FillGenesisSigns); gives how many.
size_t FillSignsOf(const std::string& dbPath, const std::string& text,
                   const std::string& rendering);

// The distinct sign number `n`: a letter with three marks, distinct for
// every `n` below 3.5 million.
std::string GeneratedSign(size_t n);

// The Items table of `dbPath` filled with `rows` generated distinct signs
// (keys and counter as the program would give them).
void FillGeneratedSigns(const std::string& dbPath, size_t rows);
// A table file (the export's format) of `rows` generated distinct signs,
// `skip` of them passed over first, so that two files can hold other signs.
void WriteTableFile(const std::string& path, size_t rows, size_t skip = 0);
