#pragma once
// Fixtures on the real file system: a temporary folder removed afterwards,
// an environment variable set for a scope, and a file system that fails or
// redirects chosen copies.
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/file_system.h"

// A new folder in the system's temporary folder, with a blank in its name
// and, on Windows, Hebrew letters.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  // Path of `relative` inside the folder, with the platform's separators.
  std::string operator/(const std::string& relative) const;
  // The names of the files and folders directly inside it.
  std::set<std::string> Names() const;

 private:
  std::string path_;
};

// `path` with each slash turned into the platform's separator.
std::string NativePath(std::string path);

// A UTF-8 path for std::filesystem, which on Windows reads a plain string in
// the ANSI code page.
std::filesystem::path FsPath(const std::string& utf8);

class ScopedEnv {
 public:
  // Sets `name` to `value`, or unsets it for nullopt.
  ScopedEnv(std::string name, const std::optional<std::string>& value);
  ~ScopedEnv();

 private:
  std::string name_;
  std::optional<std::string> previous_;
};

// The real file system, except that copies from a path in `copySources` read
// another file instead, and what involves a path in `failing` (a copy, a
// rename, the making of a folder, a whole-file read or write) fails with the
// reason kRiggedFailure. A test hands it in through a context, or installs
// it for the code too deep to be handed one.
inline const std::string kRiggedFailure = "rigged to fail by the test";

class RiggedFiles final : public platform::FileSystem {
 public:
  std::map<std::string, std::string> copySources;
  std::set<std::string> failing;
  int copies = 0;
  std::vector<std::string> copyTargets;

  bool FileExists(const std::string& path) override;
  bool DirectoryExists(const std::string& path) override;
  platform::FileResult CreateDirectories(const std::string& path) override;
  platform::FileResult CopyFileOverwrite(const std::string& from, const std::string& to) override;
  platform::FileResult RenameFile(const std::string& from, const std::string& to) override;
  std::string ReadWholeFile(const std::string& path) override;
  void WriteWholeFile(const std::string& path, const std::string& bytes) override;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
