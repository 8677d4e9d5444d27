#include "platform/windows_files.h"

#include <windows.h>

#include "platform/windows_text.h"

namespace platform::windows_files {
namespace {

bool IsFolder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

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
