#pragma once
// File and folder services behind an interface, so that a test can make a
// copy or a rename fail. The operations on folders, copies and renames report
// failure through their result; reading and writing whole files raise
// AppError instead. Every failure carries the operating system's reason.
#include <cstdio>
#include <string>

#include "platform/file_result.h"

namespace platform {

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // True for an existing entry that is not a folder.
  virtual bool FileExists(const std::string& path) = 0;
  virtual bool DirectoryExists(const std::string& path) = 0;
  // Creates the folder and any missing parents; done when it exists afterwards.
  virtual FileResult CreateDirectories(const std::string& path) = 0;
  // Copies `from` over `to`. The target is replaced only by a complete copy;
  // missing folders on the target path are not created.
  virtual FileResult CopyFileOverwrite(const std::string& from, const std::string& to) = 0;
  // Renames a file; fails when `to` already exists.
  virtual FileResult RenameFile(const std::string& from, const std::string& to) = 0;
  // Whole-file content. Reading a missing file or a folder raises AppError
  // ("EFOpenError", "EReadError"); writing replaces the file only once the
  // new content is completely on disk, keeps the mode (and, where the process
  // may, the owner) of the file it replaces (on Windows its hidden and system
  // attributes), and raises AppError ("EFCreateError") when it cannot.
  virtual std::string ReadWholeFile(const std::string& path) = 0;
  virtual void WriteWholeFile(const std::string& path, const std::string& bytes) = 0;
};

// The file system of the run's installed context (common/app_context.h),
// for the code too deep to be handed the context; the real one until one is
// installed.
FileSystem& Files();

// Puts `replacement` in place of the current file system for its lifetime.
class ScopedFileSystem {
 public:
  explicit ScopedFileSystem(FileSystem& replacement);
  ~ScopedFileSystem();
  ScopedFileSystem(const ScopedFileSystem&) = delete;
  ScopedFileSystem& operator=(const ScopedFileSystem&) = delete;

 private:
  FileSystem* previous_;
};

// The operating system's own file system.
FileSystem& RealFiles();

// Files().ReadWholeFile and Files().WriteWholeFile.
std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);
// Creates an empty file if none exists; raises like WriteWholeFile.
void CreateEmptyFile(const std::string& path);

// True for a path that names one place whatever the current folder is
// ("/x", "C:\\x" on Windows, not "x" nor "\\x" there).
bool IsFullPath(const std::string& path);

// Opens the file at the UTF-8 path `path` for reading bytes; nullptr with
// errno set when it cannot.
std::FILE* OpenForReading(const std::string& path);

}  // namespace platform
