#pragma once
// Fixtures on the real file system: a temporary folder removed afterwards,
// an environment variable set for a scope, and a file system that fails or
// redirects chosen copies.
#include <optional>
#include <set>
#include <map>
#include <vector>
#include <string>

#include "platform/file_system.h"

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& Path() const { return path_; }
  // Path of `relative` inside the folder.
  std::string operator/(const std::string& relative) const;

 private:
  std::string path_;
};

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
// another file instead, and copies or renames involving a path in `failing`
// fail with the reason kRiggedFailure. Installed for its lifetime.
inline const std::string kRiggedFailure = "rigged to fail by the test";

class RiggedFiles final : public platform::FileSystem {
 public:
  RiggedFiles() : installed_(*this) {}
  std::map<std::string, std::string> copySources;
  std::set<std::string> failing;
  int copies = 0;
  std::vector<std::string> copyTargets;

  bool FileExists(const std::string& path) override;
  bool DirectoryExists(const std::string& path) override;
  platform::FileResult CreateDirectories(const std::string& path) override;
  platform::FileResult CopyFileOverwrite(const std::string& from, const std::string& to) override;
  platform::FileResult RenameFile(const std::string& from, const std::string& to) override;

 private:
  platform::ScopedFileSystem installed_;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);
