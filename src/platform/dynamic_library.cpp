#include "platform/dynamic_library.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace platform {

std::optional<DynamicLibrary> DynamicLibrary::Load(const std::string& path, std::string& reason) {
#ifdef _WIN32
  const int n = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
  std::wstring wide(n, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, wide.data(), n);
  HMODULE handle = LoadLibraryW(wide.c_str());
  if (!handle) {
    reason = "system error " + std::to_string(GetLastError());
    return std::nullopt;
  }
  return DynamicLibrary(handle, path);
#else
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    reason = why ? why : "unknown reason";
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
