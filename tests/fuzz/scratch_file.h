#pragma once
// Files for fuzz targets that read their input from a file, as the program
// does: one folder per process, in memory where the system offers one
// (/dev/shm), left behind for a crash to be looked at.
#include <stdlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

inline const std::string& ScratchFolder() {
  static const std::string folder = [] {
    std::string name =
        std::string(std::getenv("LORVANTA_FUZZ_DIR") ? std::getenv("LORVANTA_FUZZ_DIR")
                                                     : "/dev/shm") +
        "/lorvanta-fuzz-XXXXXX";
    if (!mkdtemp(name.data())) {
      name = "/tmp/lorvanta-fuzz-XXXXXX";
      if (!mkdtemp(name.data())) std::abort();
    }
    return name;
  }();
  return folder;
}

// The path of `name` in the scratch folder, after writing `bytes` into it.
inline std::string ScratchFile(const std::string& name, std::string_view bytes) {
  const std::string path = ScratchFolder() + "/" + name;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) std::abort();
  std::fclose(file);
  return path;
}
