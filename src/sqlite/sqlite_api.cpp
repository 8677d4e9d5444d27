#include "sqlite/sqlite_api.h"

#include <map>
#include <memory>

#include "platform/app_error.h"
#include "platform/dynamic_library.h"
#include "platform/program_text.h"

namespace sqlite {
namespace {

std::string& DefaultPath() {
  static auto& path = *new std::string;  // read by connections until the very end
  return path;
}

template <class F>
void Resolve(const platform::DynamicLibrary& library, F& function, const char* name) {
  function = reinterpret_cast<F>(library.Symbol(name));
  if (!function)
    throw AppError(Formatted(
        Translated("sqlite",
                   "Can not load SQLite client library \"%1\". The function %2 is missing."),
        {library.Path(), name}));
}

std::unique_ptr<Api> Bind(const platform::DynamicLibrary& lib) {
  auto api = std::make_unique<Api>();
#define LORVANTA_RESOLVE(name) Resolve(lib, api->name, "sqlite3_" #name)
  LORVANTA_RESOLVE(open_v2);
  LORVANTA_RESOLVE(close_v2);
  LORVANTA_RESOLVE(busy_handler);
  LORVANTA_RESOLVE(exec);
  LORVANTA_RESOLVE(free);
  LORVANTA_RESOLVE(errmsg);
  LORVANTA_RESOLVE(errstr);
  LORVANTA_RESOLVE(changes);
  LORVANTA_RESOLVE(last_insert_rowid);
  LORVANTA_RESOLVE(get_autocommit);
  LORVANTA_RESOLVE(txn_state);
  LORVANTA_RESOLVE(prepare_v2);
  LORVANTA_RESOLVE(step);
  LORVANTA_RESOLVE(reset);
  LORVANTA_RESOLVE(finalize);
  LORVANTA_RESOLVE(clear_bindings);
  LORVANTA_RESOLVE(bind_null);
  LORVANTA_RESOLVE(bind_int64);
  LORVANTA_RESOLVE(bind_text);
  LORVANTA_RESOLVE(bind_parameter_count);
  LORVANTA_RESOLVE(bind_parameter_name);
  LORVANTA_RESOLVE(column_count);
  LORVANTA_RESOLVE(column_name);
  LORVANTA_RESOLVE(column_decltype);
  LORVANTA_RESOLVE(column_type);
  LORVANTA_RESOLVE(column_int64);
  LORVANTA_RESOLVE(column_text);
  LORVANTA_RESOLVE(column_bytes);
#undef LORVANTA_RESOLVE
  return api;
}

}  // namespace

const Api& LoadApi(const std::string& libraryPath) {
  // Never destroyed: connections that outlive main's objects (or a static
  // that holds one) still find their functions at exit.
  static auto& loaded = *new std::map<std::string, std::unique_ptr<Api>>;
  if (auto it = loaded.find(libraryPath); it != loaded.end()) return *it->second;
  std::string reason;
  const auto library = platform::DynamicLibrary::Load(libraryPath, reason);
  if (!library)
    throw AppError(Formatted(Translated("sqlite", "Can not load SQLite client library \"%1\". %2"),
                             {libraryPath, reason}));
  return *loaded.emplace(libraryPath, Bind(*library)).first->second;
}

void SetDefaultLibraryPath(const std::string& libraryPath) {
  DefaultPath() = libraryPath;
}

const std::string& DefaultLibraryPath() {
  return DefaultPath();
}

}  // namespace sqlite
