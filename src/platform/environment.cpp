#include "platform/environment.h"

#include <vector>

#include "platform/ascii_case.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/windows_text.h"
#else
#include <unistd.h>

#include <climits>
extern char** environ;
#endif

namespace platform {
namespace {

std::vector<std::pair<std::string, std::string>> EnvironmentBlock() {
  std::vector<std::pair<std::string, std::string>> result;
#ifdef _WIN32
  wchar_t* block = GetEnvironmentStringsW();
  for (const wchar_t* p = block; p && *p; p += wcslen(p) + 1) {
    const std::wstring_view entry(p);
    const auto eq = entry.find(L'=', 1);  // "=C:" style entries start with '='
    if (eq == std::wstring_view::npos) continue;
    result.emplace_back(Narrow(entry.substr(0, eq)), Narrow(entry.substr(eq + 1)));
  }
  if (block) FreeEnvironmentStringsW(block);
#else
  for (char** p = environ; p && *p; ++p) {
    std::string_view entry(*p);
    const auto eq = entry.find('=');
    if (eq == std::string_view::npos) continue;
    result.emplace_back(std::string(entry.substr(0, eq)), std::string(entry.substr(eq + 1)));
  }
#endif
  return result;
}

}  // namespace

std::optional<std::string> GetEnvAnyCase(std::string_view name) {
  std::optional<std::string> anyCase;
  for (auto& [key, value] : EnvironmentBlock()) {
    if (key == name) return value;
    if (!anyCase && EqualsIgnoringAsciiCase(key, name)) anyCase = value;
  }
  return anyCase;
}

std::string LocalAppDataDir(const EnvLookup& lookup) {
  if (auto own = lookup("localappdata")) return *own;
#ifdef _WIN32
  return {};
#else
  if (auto xdg = lookup("XDG_DATA_HOME"); xdg && !xdg->empty()) return *xdg;
  return lookup("HOME").value_or("") + "/.local/share";
#endif
}

std::string LocalAppDataDir() {
  return LocalAppDataDir(GetEnvAnyCase);
}

std::string ExecutableDir() {
#ifdef _WIN32
  std::wstring buffer(MAX_PATH, L'\0');
  DWORD n;
  while ((n = GetModuleFileNameW(nullptr, buffer.data(), DWORD(buffer.size()))) == buffer.size())
    buffer.resize(buffer.size() * 2);
  buffer.resize(n);
  return Narrow(buffer.substr(0, buffer.find_last_of(L'\\') + 1));
#else
  std::string buffer(PATH_MAX, '\0');
  const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (n <= 0) return "./";
  buffer.resize(static_cast<size_t>(n));
  return buffer.substr(0, buffer.find_last_of('/') + 1);
#endif
}

}  // namespace platform
