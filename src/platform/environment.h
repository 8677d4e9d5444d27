#pragma once
// What the process learns from its surroundings: environment variables, its
// own location and the per-user data folder.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// The value of the variable whose name equals `name` without regard to ASCII
// case; a variable spelled exactly as asked wins over other spellings.
// nullopt when no such variable is set (an empty value is a set variable).
std::optional<std::string> GetEnvAnyCase(std::string_view name);

using EnvLookup = std::function<std::optional<std::string>(std::string_view)>;

// The per-user application-data base folder. Windows: "localappdata" in any
// case, empty when unset (no fallback). Elsewhere: "localappdata" in any case
// when set, else $XDG_DATA_HOME, else $HOME/.local/share.
std::string LocalAppDataDir(const EnvLookup& lookup);
std::string LocalAppDataDir();

// Folder of the running executable, ending in a separator.
std::string ExecutableDir();

}  // namespace platform
