#include "platform/file_system.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/app_error.h"

#ifdef _WIN32
#include "platform/windows_files.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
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
  throw AppError("Cannot create file \"" + path + "\". " + reason, "EFCreateError");
}

#ifndef _WIN32
// A new file beside `target` that takes its place, flushed to disk, on
// Commit(); removed again when it is not committed. It takes the mode and,
// where the process may set it, the owner of the file it replaces.
class ReplacementFile {
 public:
  explicit ReplacementFile(const std::string& target)
      : target_(target), temp_(target + ".tmp-XXXXXX") {
    fd_ = mkstemp(temp_.data());
    if (fd_ < 0) {
      failure_ = SystemReason();
      return;
    }
    TakeOverModeAndOwner();
  }
  ~ReplacementFile() {
    if (fd_ >= 0) close(fd_);
    if (created() && !committed_) unlink(temp_.c_str());
  }
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  bool Write(const char* p, size_t size) {
    while (size > 0 && failure_.empty()) {
      const ssize_t n = write(fd_, p, size);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        failure_ = SystemReason();
      } else {
        p += n;
        size -= static_cast<size_t>(n);
      }
    }
    return failure_.empty();
  }

  // Empty on success, else the reason of the failure.
  std::string Commit() {
    if (failure_.empty() && fsync(fd_) != 0) failure_ = SystemReason();
    if (fd_ >= 0 && close(fd_) != 0 && failure_.empty()) failure_ = SystemReason();
    fd_ = -1;
    if (failure_.empty() && std::rename(temp_.c_str(), target_.c_str()) != 0)
      failure_ = SystemReason();
    committed_ = failure_.empty();
    return failure_;
  }

 private:
  bool created() const { return temp_.find("XXXXXX") == std::string::npos; }

  void TakeOverModeAndOwner() {
    struct stat existing {};
    if (stat(target_.c_str(), &existing) != 0) {
      const mode_t mask = umask(0);
      umask(mask);
      fchmod(fd_, 0666 & ~mask);
      return;
    }
    KeepOwner(existing);
    fchmod(fd_, existing.st_mode & 07777);
  }

  // Only root may keep another user's ownership; otherwise the group is kept
  // where allowed and the file belongs to whoever rewrote it, as with any editor.
  bool KeepOwner(const struct stat& existing) {
    return fchown(fd_, existing.st_uid, existing.st_gid) == 0 ||
           fchown(fd_, static_cast<uid_t>(-1), existing.st_gid) == 0;
  }

  std::string target_;
  std::string temp_;
  std::string failure_;
  int fd_ = -1;
  bool committed_ = false;
};

FileResult CopyThroughReplacement(const std::string& from, const std::string& to) {
  const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return FileResult::Failed(SystemReason());
  ReplacementFile out(to);
  char buffer[1 << 16];
  std::string readFailure;
  for (;;) {
    const ssize_t n = read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) readFailure = SystemReason();
    if (n <= 0 || !out.Write(buffer, static_cast<size_t>(n))) break;
  }
  close(in);
  if (!readFailure.empty()) return FileResult::Failed(readFailure);
  const std::string failure = out.Commit();
  return failure.empty() ? FileResult::Done() : FileResult::Failed(failure);
}
#endif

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
    return FileResult::Failed(ec ? ec.message() : "a file of that name is in the way");
#endif
  }
  FileResult CopyFileOverwrite(const std::string& from, const std::string& to) override {
    if (!FileExists(from)) return FileResult::Failed("\"" + from + "\" does not exist");
#ifdef _WIN32
    return windows_files::CopyOver(from, to);
#else
    return CopyThroughReplacement(from, to);
#endif
  }
  FileResult RenameFile(const std::string& from, const std::string& to) override {
    std::error_code ec;
    if (!FileExists(from)) return FileResult::Failed("\"" + from + "\" does not exist");
    if (fs::exists(ToPath(to), ec)) return FileResult::Failed("\"" + to + "\" already exists");
#ifdef _WIN32
    return windows_files::MoveWithoutOverwrite(from, to);
#else
    fs::rename(ToPath(from), ToPath(to), ec);
    return ec ? FileResult::Failed(ec.message()) : FileResult::Done();
#endif
  }
};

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
  std::ifstream in(ToPath(path), std::ios::binary);
  if (!in) throw AppError("Cannot open file \"" + path + "\". " + SystemReason(), "EFOpenError");
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

void WriteWholeFile(const std::string& path, const std::string& bytes) {
#ifdef _WIN32
  if (const FileResult result = windows_files::ReplaceContent(path, bytes); !result)
    RaiseWriteError(path, result.Reason());
#else
  ReplacementFile out(path);
  out.Write(bytes.data(), bytes.size());
  if (const std::string reason = out.Commit(); !reason.empty()) RaiseWriteError(path, reason);
#endif
}

void CreateEmptyFile(const std::string& path) {
  if (RealFiles().FileExists(path)) return;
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
