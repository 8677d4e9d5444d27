#pragma once
// Windows only: the file operations behind file_system.h on the UTF-16 API.
// Paths are UTF-8; every failure carries the system's own text.
#include <string>

#include "platform/file_result.h"

namespace platform::windows_files {

// Creates the folder and any missing parents.
FileResult CreateFolders(const std::string& path);

// Renames a file; fails when `to` exists, even one made a moment ago.
FileResult MoveWithoutOverwrite(const std::string& from, const std::string& to);

}  // namespace platform::windows_files
