/*
 * Gives the system's message for each provoked failure: on Windows from error codes through the
 * platform layer, elsewhere from errno values through strerror.
 */
#include "support/system_reason.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/windows_text.h"

std::string PathNotFoundReason() {
  return platform::SystemErrorText(ERROR_PATH_NOT_FOUND);
}
// Windows finds the plain file already where the folder should go.
std::string NotAFolderReason() {
  return platform::SystemErrorText(ERROR_ALREADY_EXISTS);
}
std::string LibraryNotFoundReason() {
  return platform::SystemErrorText(ERROR_MOD_NOT_FOUND);
}
#else
#include <cerrno>
#include <cstring>

std::string PathNotFoundReason() {
  return std::strerror(ENOENT);
}
std::string NotAFolderReason() {
  return std::strerror(ENOTDIR);
}
std::string LibraryNotFoundReason() {
  // This is the same ENOENT text as PathNotFoundReason gives.
  return std::strerror(ENOENT);
}
#endif
