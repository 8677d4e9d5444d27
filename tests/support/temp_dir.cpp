#include "support/temp_dir.h"

#include <cstdlib>
#include <filesystem>

#include "platform/file_system.h"

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "lorvanta-test-XXXXXX").string();
  path_ = mkdtemp(pattern.data());
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

std::string TempDir::operator/(const std::string& relative) const { return path_ + "/" + relative; }

ScopedEnv::ScopedEnv(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
  if (const char* old = std::getenv(name_.c_str())) previous_ = old;
  if (value) setenv(name_.c_str(), value->c_str(), 1);
  else unsetenv(name_.c_str());
}

ScopedEnv::~ScopedEnv() {
  if (previous_) setenv(name_.c_str(), previous_->c_str(), 1);
  else unsetenv(name_.c_str());
}

bool RiggedFiles::FileExists(const std::string& path) {
  return platform::RealFiles().FileExists(path);
}
bool RiggedFiles::DirectoryExists(const std::string& path) {
  return platform::RealFiles().DirectoryExists(path);
}
platform::FileResult RiggedFiles::CreateDirectories(const std::string& path) {
  if (failing.count(path)) return platform::FileResult::Failed(kRiggedFailure);
  return platform::RealFiles().CreateDirectories(path);
}
platform::FileResult RiggedFiles::CopyFileOverwrite(const std::string& from, const std::string& to) {
  ++copies;
  copyTargets.push_back(to);
  if (failing.count(from) || failing.count(to)) return platform::FileResult::Failed(kRiggedFailure);
  const auto redirected = copySources.find(from);
  return platform::RealFiles().CopyFileOverwrite(
      redirected == copySources.end() ? from : redirected->second, to);
}
platform::FileResult RiggedFiles::RenameFile(const std::string& from, const std::string& to) {
  if (failing.count(from) || failing.count(to)) return platform::FileResult::Failed(kRiggedFailure);
  return platform::RealFiles().RenameFile(from, to);
}

std::string ReadFile(const std::string& path) { return platform::ReadWholeFile(path); }
void WriteFile(const std::string& path, const std::string& bytes) {
  platform::WriteWholeFile(path, bytes);
}
