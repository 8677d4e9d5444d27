#pragma once
// The operating system's primitives under a safe replacement of a file's
// content, one small set per system (replace_steps_posix.cpp,
// replace_steps_windows.cpp). Paths are UTF-8. Every step that can fail
// returns the system's reason, empty on success.
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::replace_steps {

// A file descriptor or handle, whatever the system uses.
using NativeFile = std::intptr_t;
inline constexpr NativeFile kNoFile = -1;

struct Opened {
  NativeFile file = kNoFile;
  std::string path;     // the new file's own name, for CreateBeside
  std::string failure;  // why it could not be opened
};

// A new file of a name nobody uses, in the folder of `target`, with the mode,
// owner or attributes of the file it is to replace where the system allows.
Opened CreateBeside(const std::string& target);
// An existing file, to read from; others may go on using it meanwhile.
Opened OpenToRead(const std::string& path);

std::string WriteAll(NativeFile file, const char* bytes, std::size_t size);
// The count read into `buffer`, 0 at the end; `failure` is set when it fails.
std::size_t ReadSome(NativeFile file, char* buffer, std::size_t size, std::string& failure);
// On disk, not just handed to the system.
std::string Flush(NativeFile file);
std::string Close(NativeFile file);
// Puts `from` in the place of `to` in one step, replacing what was there.
std::string MoveOver(const std::string& from, const std::string& to);
void Remove(const std::string& path);

}  // namespace platform::replace_steps
