#pragma once
// The command line of lorvanta-convert and its help text.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "mapping/items_writer.h"

enum class Command {
  Convert,
  Collect,
  Report,
  Explain,
  CheckTable,
  ExportTable,
  ImportTable,
  Fill,
  Rules,
  Help
};

struct Options {
  Command command = Command::Convert;
  std::optional<std::string> database;
  bool equivalent = false;
  bool replace = false;
  std::string importFile;
  std::chrono::seconds lockWait = mapping::ItemsWriter::kLockPatience;
  std::optional<std::string> fillScheme;  // --fill: a shipped scheme's name or a file
  std::optional<std::string> rules;       // --rules: a shipped scheme's name, a file or "off"
  std::vector<std::string> files;         // empty: standard input
};

// Raises ConvertError with status 2 for arguments that make no run.
Options ParseArguments(int argc, const char* const* argv);

extern const char* const kHelp;
