#include "platform/dynamic_library.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/windows_text.h"
#else
#include <dlfcn.h>

#include "platform/program_text.h"
#endif

namespace platform {

std::optional<DynamicLibrary> DynamicLibrary::Load(const std::string& path, std::string& reason) {
#ifdef _WIN32
  HMODULE handle = LoadLibraryW(Widen(path).c_str());
  if (!handle) {
    reason = LastSystemErrorText();
    return std::nullopt;
  }
  return DynamicLibrary(handle, path);
#else
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    reason = why ? why : Translated("platform", "unknown reason");
    return std::nullopt;
  }
  return DynamicLibrary(handle, path);
#endif
}

void* DynamicLibrary::Symbol(const char* name) const {
#ifdef _WIN32
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
#else
  return dlsym(handle_, name);
#endif
}

}  // namespace platform
