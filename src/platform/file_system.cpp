#include "platform/file_system.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/app_error.h"
#include "platform/program_text.h"
#include "platform/replacement_file.h"

#ifdef _WIN32
#include "platform/windows_files.h"
#endif

namespace platform {
namespace {

namespace fs = std::filesystem;

fs::path ToPath(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string SystemReason() {
  return std::strerror(errno);
}

[[noreturn]] void RaiseWriteError(const std::string& path, const std::string& reason) {
  throw AppError(Formatted(Translated("platform", "Cannot create file \"%1\". %2"), {path, reason}),
                 "EFCreateError");
}

class RealFileSystem final : public FileSystem {
 public:
  bool FileExists(const std::string& path) override {
    std::error_code ec;
    const auto status = fs::status(ToPath(path), ec);
    return !ec && fs::exists(status) && !fs::is_directory(status);
  }
  bool DirectoryExists(const std::string& path) override {
    std::error_code ec;
    return fs::is_directory(ToPath(path), ec);
  }
  FileResult CreateDirectories(const std::string& path) override {
#ifdef _WIN32
    return windows_files::CreateFolders(path);
#else
    std::error_code ec;
    fs::create_directories(ToPath(path), ec);
    if (DirectoryExists(path)) return FileResult::Done();
    return FileResult::Failed(ec ? ec.message()
                                 : Translated("platform", "a file of that name is in the way"));
#endif
  }
  FileResult CopyFileOverwrite(const std::string& from, const std::string& to) override {
    if (!FileExists(from))
      return FileResult::Failed(Formatted(Translated("platform", "\"%1\" does not exist"), {from}));
    return CopyOver(from, to);
  }
  FileResult RenameFile(const std::string& from, const std::string& to) override {
    std::error_code ec;
    if (!FileExists(from))
      return FileResult::Failed(Formatted(Translated("platform", "\"%1\" does not exist"), {from}));
    if (fs::exists(ToPath(to), ec))
      return FileResult::Failed(Formatted(Translated("platform", "\"%1\" already exists"), {to}));
#ifdef _WIN32
    return windows_files::MoveWithoutOverwrite(from, to);
#else
    fs::rename(ToPath(from), ToPath(to), ec);
    return ec ? FileResult::Failed(ec.message()) : FileResult::Done();
#endif
  }
  std::string ReadWholeFile(const std::string& path) override;
  void WriteWholeFile(const std::string& path, const std::string& bytes) override {
    if (const FileResult result = ReplaceContent(path, bytes); !result)
      RaiseWriteError(path, result.Reason());
  }
};

std::string RealFileSystem::ReadWholeFile(const std::string& path) {
  std::ifstream in(ToPath(path), std::ios::binary);
  if (!in) {
    const std::string reason = SystemReason();
    throw AppError(Formatted(Translated("platform", "Cannot open file \"%1\". %2"), {path, reason}),
                   "EFOpenError");
  }
  // A folder opens as a stream here and reads as nothing; it is not a file.
  if (DirectoryExists(path))
    throw AppError(
        Formatted(Translated("platform", "Cannot open file \"%1\". It is a folder"), {path}),
        "EFOpenError");
  std::ostringstream content;
  content << in.rdbuf();
  if (in.bad()) {
    const std::string reason = SystemReason();
    throw AppError(Formatted(Translated("platform", "Cannot read file \"%1\". %2"), {path, reason}),
                   "EReadError");
  }
  return content.str();
}

FileSystem* current = nullptr;

}  // namespace

FileSystem& RealFiles() {
  static RealFileSystem real;
  return real;
}

FileSystem& Files() {
  return current ? *current : RealFiles();
}

ScopedFileSystem::ScopedFileSystem(FileSystem& replacement) : previous_(current) {
  current = &replacement;
}
ScopedFileSystem::~ScopedFileSystem() {
  current = previous_;
}

std::string ReadWholeFile(const std::string& path) {
  return Files().ReadWholeFile(path);
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
  Files().WriteWholeFile(path, bytes);
}

bool IsFullPath(const std::string& path) {
  return ToPath(path).is_absolute();
}

void CreateEmptyFile(const std::string& path) {
  // Whatever stands there already (a folder too) is for the reader to report.
  if (RealFiles().FileExists(path) || RealFiles().DirectoryExists(path)) return;
  std::ofstream out(ToPath(path), std::ios::binary | std::ios::app);
  if (!out) RaiseWriteError(path, SystemReason());
}

std::FILE* OpenForReading(const std::string& path) {
#ifdef _WIN32
  return _wfopen(ToPath(path).c_str(), L"rb");
#else
  return std::fopen(path.c_str(), "rb");
#endif
}

}  // namespace platform
