#pragma once
// Windows only: the file operations behind file_system.h on the UTF-16 API.
// Paths are UTF-8; every failure carries the system's own text.
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace platform::windows_files {

// Writes `bytes` to a new file beside `path`, flushes it to disk and moves it
// over `path` in one step; `path` keeps its old content on any failure. The
// new file keeps the hidden and system attributes of the one it replaces.
FileResult ReplaceContent(const std::string& path, std::string_view bytes);

// Copies `from` over `to` the same way: `to` is replaced only by a complete copy.
FileResult CopyOver(const std::string& from, const std::string& to);

// Creates the folder and any missing parents.
FileResult CreateFolders(const std::string& path);

// Renames a file; fails when `to` exists, even one made a moment ago.
FileResult MoveWithoutOverwrite(const std::string& from, const std::string& to);

}  // namespace platform::windows_files
