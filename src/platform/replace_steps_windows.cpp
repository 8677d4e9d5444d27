// The replacement steps on Windows: the UTF-16 file API, MoveFileExW.
#include <windows.h>

#include <algorithm>

#include "platform/replace_steps.h"
#include "platform/windows_text.h"

namespace platform::replace_steps {
namespace {

constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                  FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
constexpr DWORD kLargestTransfer = 1u << 30;

HANDLE Handle(NativeFile file) {
  return reinterpret_cast<HANDLE>(file);
}

NativeFile Native(HANDLE handle) {
  return reinterpret_cast<NativeFile>(handle);
}

DWORD AttributesFor(const std::wstring& target) {
  const DWORD existing = GetFileAttributesW(target.c_str());
  const DWORD kept = existing == INVALID_FILE_ATTRIBUTES ? 0 : existing & kKeptAttributes;
  return kept ? kept : FILE_ATTRIBUTE_NORMAL;
}

}  // namespace

// A name nobody else uses: this process's id and a count, and further counts
// while a file of that name is left over from an earlier run.
Opened CreateBeside(const std::string& target) {
  static unsigned counter = 0;
  const std::wstring wideTarget = Widen(target);
  const DWORD attributes = AttributesFor(wideTarget);
  Opened created;
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::wstring name = wideTarget + L".tmp-" + std::to_wstring(GetCurrentProcessId()) +
                              L"-" + std::to_wstring(++counter);
    const HANDLE handle =
        CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      created.file = Native(handle);
      created.path = Narrow(name);
      return created;
    }
    if (GetLastError() != ERROR_FILE_EXISTS) break;
  }
  created.failure = LastSystemErrorText();
  return created;
}

Opened OpenToRead(const std::string& path) {
  // Others may go on reading and writing it: the program copies its own open database.
  const DWORD sharing = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
  const HANDLE handle = CreateFileW(Widen(path).c_str(), GENERIC_READ, sharing, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  Opened opened;
  if (handle == INVALID_HANDLE_VALUE)
    opened.failure = LastSystemErrorText();
  else
    opened.file = Native(handle);
  return opened;
}

std::string WriteAll(NativeFile file, const char* bytes, std::size_t size) {
  while (size > 0) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, kLargestTransfer));
    if (!WriteFile(Handle(file), bytes, chunk, &written, nullptr)) return LastSystemErrorText();
    bytes += written;
    size -= written;
  }
  return {};
}

std::size_t ReadSome(NativeFile file, char* buffer, std::size_t size, std::string& failure) {
  DWORD read = 0;
  const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, kLargestTransfer));
  if (!ReadFile(Handle(file), buffer, chunk, &read, nullptr)) failure = LastSystemErrorText();
  return read;
}

std::string Flush(NativeFile file) {
  return FlushFileBuffers(Handle(file)) ? std::string() : LastSystemErrorText();
}

std::string Close(NativeFile file) {
  return CloseHandle(Handle(file)) ? std::string() : LastSystemErrorText();
}

std::string MoveOver(const std::string& from, const std::string& to) {
  const DWORD flags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
  return MoveFileExW(Widen(from).c_str(), Widen(to).c_str(), flags) ? std::string()
                                                                    : LastSystemErrorText();
}

void Remove(const std::string& path) {
  DeleteFileW(Widen(path).c_str());
}

}  // namespace platform::replace_steps
