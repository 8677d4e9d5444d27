#pragma once
// A shared library loaded at run time. It stays loaded for the rest of the
// process, so symbols taken from it never dangle.
#include <optional>
#include <string>

namespace platform {

class DynamicLibrary {
 public:
  // Loads the library file at `path`. When it cannot, yields nullopt and puts
  // the loader's reason in `reason`. Loading the same path again is cheap.
  static std::optional<DynamicLibrary> Load(const std::string& path, std::string& reason);

  // The address of `name`, or nullptr when the library does not export it.
  void* Symbol(const char* name) const;
  const std::string& Path() const { return path_; }

 private:
  DynamicLibrary(void* handle, std::string path) : handle_(handle), path_(std::move(path)) {}
  void* handle_;
  std::string path_;
};

}  // namespace platform
