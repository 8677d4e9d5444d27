#pragma once
// One input of lorvanta-convert, a file or standard input, read in blocks
// of whole UTF-8 characters, so memory stays bounded whatever its size. A
// byte-order mark at the start of text is dropped. Every problem raises ConvertError
// naming the input: it cannot be opened or read (a folder, an I/O error,
// standard input closed), or it is not valid UTF-8 (with the byte offset).
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class InputBlocks {
 public:
  // Text: each block is checked here, and a byte-order mark at the start
  // dropped. TextCheckedByReader: the same, but the reader checks the bytes
  // as it reads them and tells the first malformed one to Malformed. Bytes:
  // the caller judges the bytes, a byte-order mark included.
  enum class Kind { Text, TextCheckedByReader, Bytes };
  // Opens `file`, or standard input for an empty name, and reads its first
  // bytes, so that an input that cannot be read fails before any work.
  // Blocks end on whole characters of valid text whatever the kind. A block
  // holds at most `blockBytes` (at least 4, a whole character).
  static constexpr size_t kBlockBytes = size_t(1) << 18;
  explicit InputBlocks(const std::string& file, Kind kind = Kind::Text,
                       size_t blockBytes = kBlockBytes);
  ~InputBlocks();
  InputBlocks(const InputBlocks&) = delete;
  InputBlocks& operator=(const InputBlocks&) = delete;

  // The file's name, or "standard input".
  const std::string& Name() const { return name_; }
  // The next block, checked UTF-8 for Kind::Text; empty at the end of the input.
  std::string_view Next();
  // Raises the error Next raises for a malformed byte, for the one at `at`
  // in the block Next gave last.
  [[noreturn]] void Malformed(const char* at) const;

 private:
  void Read();
  [[noreturn]] void Fail(const char* what) const;

  std::string name_;
  Kind kind_;
  struct Close {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, Close> owned_;  // none for standard input
  std::FILE* file_ = nullptr;
  bool atEnd_ = false;
  std::string buffer_;
  size_t filled_ = 0;         // bytes of buffer_ read
  size_t handedOut_ = 0;      // of those, the block the caller has
  std::uint64_t offset_ = 0;  // of buffer_[0] in the input
};

// The inputs of a run in turn: the files, or standard input when there are
// none. Standard input is read first of all, before the database is opened,
// so that a closed standard input is seen as such.
class Inputs {
 public:
  explicit Inputs(const std::vector<std::string>& files,
                  InputBlocks::Kind kind = InputBlocks::Kind::Text)
      : files_(files), kind_(kind) {
    if (files.empty()) standard_ = std::make_unique<InputBlocks>("", kind_);
  }
  template <class Work>
  void ForEach(Work&& work) {
    if (standard_) work(*standard_);
    for (const std::string& file : files_) {
      InputBlocks input(file, kind_);
      work(input);
    }
  }

 private:
  std::vector<std::string> files_;
  InputBlocks::Kind kind_;
  std::unique_ptr<InputBlocks> standard_;
};
