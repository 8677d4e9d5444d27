// Build step: turns the schema script into the empty database that ships
// beside the program. Usage: make_empty_database LIBRARY SCHEMA OUTPUT
#include <cstdio>
#include <filesystem>

#include "platform/app_error.h"
#include "platform/file_system.h"
#include "sqlite/database.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s LIBRARY SCHEMA OUTPUT\n", argv[0]);
    return 2;
  }
  const std::string output = argv[3];
  const std::string partial = output + ".partial";
  try {
    std::filesystem::remove(partial);
    {
      sqlite::Database db(sqlite::LoadApi(argv[1]), partial, 0);
      db.Exec(platform::ReadWholeFile(argv[2]));
    }
    std::filesystem::rename(partial, output);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_empty_database: %s\n", error.what());
    std::filesystem::remove(partial);
    return 1;
  }
  return 0;
}
