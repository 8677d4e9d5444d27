/*
 * Implements the real-file-system fixtures. TempDir makes a uniquely named folder under the system
 * temporary folder and removes it, with everything in it, on destruction. Paths move between UTF-8
 * strings and std::filesystem through FsPath and Utf8, so non-ASCII names survive on Windows.
 * ScopedEnv saves a variable's earlier value, including its absence, and restores it. RiggedFiles
 * checks its `failing` set and `copySources` map, then forwards to the real file system.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <random>

#include "platform/app_error.h"
#include "platform/environment.h"
#include "platform/file_system.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/windows_text.h"
#endif

namespace fs = std::filesystem;

namespace {

// u8string yields char8_t; copying the bytes into std::string keeps UTF-8 with no code-page
// conversion.
std::string Utf8(const fs::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace

fs::path FsPath(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

#ifdef _WIN32
// Hebrew letters, which no ANSI code page of the Latin script holds: each test
// on real files also shows that its paths reach Windows as UTF-16, intact.
// Elsewhere paths are bytes, and Qt reads the options of QT_QPA_PLATFORM,
// which the window tests give a path, as Latin-1.
constexpr char kNamePrefix[] = "lorvanta-test \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D ";
#else
constexpr char kNamePrefix[] = "lorvanta-test ";
#endif

TempDir::TempDir() {
  std::random_device entropy;
  // create_directory returns false when the name is taken, so another random name is tried. After
  // the attempt numbered 100 also fails, that is 101 tries, it throws; other errors throw
  // filesystem_error directly.
  for (int attempt = 0; path_.empty(); ++attempt) {
    // The modulo keeps at most nine digits, for example "lorvanta-test 123456789".
    const std::string name = kNamePrefix + std::to_string(entropy() % 1000000000u);
    const fs::path candidate = fs::temp_directory_path() / FsPath(name);
    if (fs::create_directory(candidate))
      path_ = Utf8(candidate);
    else if (attempt == 100)
      throw std::runtime_error("no free temporary folder name");
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing when removal fails.
  fs::remove_all(FsPath(path_), ec);
}

std::string TempDir::operator/(const std::string& relative) const {
  // For example, on Windows "a/b.db" becomes path + "\a\b.db".
  return path_ + platform::kPathSeparator + NativePath(relative);
}

std::set<std::string> TempDir::Names() const {
  std::set<std::string> names;
  // Only direct entries are listed, not recursive, and each by its file name alone.
  for (const auto& entry : fs::directory_iterator(FsPath(path_)))
    names.insert(Utf8(entry.path().filename()));
  return names;
}

std::string NativePath(std::string path) {
  for (char& c : path)
    if (c == '/') c = platform::kPathSeparator;
  return path;
}

#ifdef _WIN32
namespace {

std::optional<std::string> ReadVariable(const std::string& name) {
  const std::wstring wideName = platform::Widen(name);
  // With a null buffer the call returns the size needed, including the terminator; zero is taken
  // as unset. The second call returns the length without it, which the resize then trims to.
  const DWORD size = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
  if (size == 0) return std::nullopt;
  std::wstring value(size, L'\0');
  value.resize(GetEnvironmentVariableW(wideName.c_str(), value.data(), size));
  return platform::Narrow(value);
}

void SetVariable(const std::string& name, const std::optional<std::string>& value) {
  // A null value pointer deletes the variable.
  SetEnvironmentVariableW(platform::Widen(name).c_str(),
                          value ? platform::Widen(*value).c_str() : nullptr);
}

}  // namespace
#else
namespace {

std::optional<std::string> ReadVariable(const std::string& name) {
  // getenv returns null when unset; mapping that to nullopt lets the destructor unset the variable
  // again.
  const char* value = std::getenv(name.c_str());
  return value ? std::optional<std::string>(value) : std::nullopt;
}

void SetVariable(const std::string& name, const std::optional<std::string>& value) {
  if (value)
    setenv(name.c_str(), value->c_str(), 1);
  else
    unsetenv(name.c_str());
}

}  // namespace
#endif

ScopedEnv::ScopedEnv(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)), previous_(ReadVariable(name_)) {
  SetVariable(name_, value);
}

ScopedEnv::~ScopedEnv() {
  // Restores the earlier value, or unsets the variable if it had none.
  SetVariable(name_, previous_);
}

bool RiggedFiles::FileExists(const std::string& path) {
  return platform::RealFiles().FileExists(path);
}
bool RiggedFiles::DirectoryExists(const std::string& path) {
  return platform::RealFiles().DirectoryExists(path);
}
platform::FileResult RiggedFiles::CreateDirectories(const std::string& path) {
  // Rigging matches the exact path string, with no normalising of separators or case.
  if (failing.count(path)) return platform::FileResult::Failed(kRiggedFailure);
  return platform::RealFiles().CreateDirectories(path);
}
platform::FileResult RiggedFiles::CopyFileOverwrite(const std::string& from,
                                                    const std::string& to) {
  // Every attempt is counted and recorded, rigged failures included, before the failure check.
  ++copies;
  copyTargets.push_back(to);
  if (failing.count(from) || failing.count(to)) return platform::FileResult::Failed(kRiggedFailure);
  // Only the source is redirected, and `failing` was checked against the path as asked, not the
  // redirected one.
  const auto redirected = copySources.find(from);
  return platform::RealFiles().CopyFileOverwrite(
      redirected == copySources.end() ? from : redirected->second, to);
}
platform::FileResult RiggedFiles::RenameFile(const std::string& from, const std::string& to) {
  if (failing.count(from) || failing.count(to)) return platform::FileResult::Failed(kRiggedFailure);
  return platform::RealFiles().RenameFile(from, to);
}
std::string RiggedFiles::ReadWholeFile(const std::string& path) {
  // These methods have no result to carry a failure, so the rigged failure is thrown as AppError.
  if (failing.count(path)) throw AppError(kRiggedFailure, "EFOpenError");
  return platform::RealFiles().ReadWholeFile(path);
}
void RiggedFiles::WriteWholeFile(const std::string& path, const std::string& bytes) {
  if (failing.count(path)) throw AppError(kRiggedFailure, "EFCreateError");
  platform::RealFiles().WriteWholeFile(path, bytes);
}

// These helpers go straight to the real file system and never see rigging.
std::string ReadFile(const std::string& path) {
  return platform::RealFiles().ReadWholeFile(path);
}
void WriteFile(const std::string& path, const std::string& bytes) {
  platform::RealFiles().WriteWholeFile(path, bytes);
}
