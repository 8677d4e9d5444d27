#include "platform/windows_files.h"

#include <windows.h>

#include <algorithm>

#include "platform/windows_text.h"

namespace platform::windows_files {
namespace {

constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
constexpr DWORD kLargestTransfer = 1u << 30;

bool IsFolder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

DWORD AttributesFor(const std::wstring& target) {
  const DWORD existing = GetFileAttributesW(target.c_str());
  const DWORD kept = existing == INVALID_FILE_ATTRIBUTES ? 0 : existing & kKeptAttributes;
  return kept ? kept : FILE_ATTRIBUTE_NORMAL;
}

// A new file beside `target` that takes its place, flushed to disk, on
// Commit(); deleted again when it is not committed.
class ReplacementFile {
 public:
  explicit ReplacementFile(const std::string& target) : target_(Widen(target)) { Create(); }
  ~ReplacementFile() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
    if (!temp_.empty() && !committed_) DeleteFileW(temp_.c_str());
  }
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  bool Write(const char* p, size_t size) {
    while (size > 0 && failure_.empty()) {
      DWORD written = 0;
      const DWORD chunk = static_cast<DWORD>(std::min<size_t>(size, kLargestTransfer));
      if (!WriteFile(handle_, p, chunk, &written, nullptr)) {
        failure_ = LastSystemErrorText();
      } else {
        p += written;
        size -= written;
      }
    }
    return failure_.empty();
  }

  // Empty on success, else the reason of the failure.
  std::string Commit() {
    if (failure_.empty() && !FlushFileBuffers(handle_)) failure_ = LastSystemErrorText();
    if (handle_ != INVALID_HANDLE_VALUE && !CloseHandle(handle_) && failure_.empty())
      failure_ = LastSystemErrorText();
    handle_ = INVALID_HANDLE_VALUE;
    const DWORD flags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
    if (failure_.empty() && !MoveFileExW(temp_.c_str(), target_.c_str(), flags))
      failure_ = LastSystemErrorText();
    committed_ = failure_.empty();
    return failure_;
  }

 private:
  // A name nobody else uses: this process's id and a count, and further
  // counts while a file of that name is left over from an earlier run.
  void Create() {
    static unsigned counter = 0;
    const DWORD attributes = AttributesFor(target_);
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::wstring name = target_ + L".tmp-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                std::to_wstring(++counter);
      handle_ =
          CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr);
      if (handle_ != INVALID_HANDLE_VALUE) {
        temp_ = name;
        return;
      }
      if (GetLastError() != ERROR_FILE_EXISTS) break;
    }
    failure_ = LastSystemErrorText();
  }

  std::wstring target_;
  std::wstring temp_;
  std::string failure_;
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  bool committed_ = false;
};

FileResult Outcome(const std::string& failure) {
  return failure.empty() ? FileResult::Done() : FileResult::Failed(failure);
}

// Reads `from` in pieces into `out`; empty on success, else the reason.
std::string ReadInto(const std::string& from, ReplacementFile& out) {
  // Others may go on reading and writing it: the program copies its own open database.
  const DWORD sharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  const HANDLE in = CreateFileW(Widen(from).c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING,
                                FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (in == INVALID_HANDLE_VALUE) return LastSystemErrorText();
  std::string failure;
  char buffer[1 << 16];
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(in, buffer, sizeof buffer, &read, nullptr)) failure = LastSystemErrorText();
    if (read == 0 || !out.Write(buffer, read)) break;
  }
  CloseHandle(in);
  return failure;
}

}  // namespace

FileResult ReplaceContent(const std::string& path, std::string_view bytes) {
  ReplacementFile out(path);
  out.Write(bytes.data(), bytes.size());
  return Outcome(out.Commit());
}

FileResult CopyOver(const std::string& from, const std::string& to) {
  ReplacementFile out(to);
  if (const std::string failure = ReadInto(from, out); !failure.empty())
    return FileResult::Failed(failure);
  return Outcome(out.Commit());
}

FileResult CreateFolders(const std::string& path) {
  std::wstring folder = Widen(path);
  while (folder.size() > 1 && (folder.back() == L'\\' || folder.back() == L'/')) folder.pop_back();
  if (IsFolder(folder)) return FileResult::Done();
  const size_t cut = folder.find_last_of(L"\\/");
  if (cut != std::wstring::npos && cut > 0 && !IsFolder(folder.substr(0, cut))) {
    if (FileResult parent = CreateFolders(Narrow(folder.substr(0, cut))); !parent) return parent;
  }
  if (CreateDirectoryW(folder.c_str(), nullptr)) return FileResult::Done();
  const DWORD error = GetLastError();
  if (IsFolder(folder)) return FileResult::Done();  // made by someone else meanwhile
  return FileResult::Failed(SystemErrorText(error));
}

FileResult MoveWithoutOverwrite(const std::string& from, const std::string& to) {
  if (MoveFileExW(Widen(from).c_str(), Widen(to).c_str(), MOVEFILE_WRITE_THROUGH))
    return FileResult::Done();
  return FileResult::Failed(LastSystemErrorText());
}

}  // namespace platform::windows_files
