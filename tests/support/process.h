#pragma once
// Runs one of the program's executables as its own process.
#include <optional>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/types.h>

#include "support/temp_dir.h"
#endif

#ifdef _WIN32
inline const std::string kExecutableSuffix = ".exe";
#else
inline const std::string kExecutableSuffix;
#endif

struct ProcessResult {
  int exitCode;
  std::string out;
  std::string err;
};

// Runs the executable `name` from beside the test binary with `arguments`,
// feeding it `input` on its standard input.
ProcessResult RunProgram(const std::string& name, const std::vector<std::string>& arguments,
                         const std::string& input = "");

// The same for a whole command: its first word is the program's path (on
// POSIX also a name the shell looks up), the rest its arguments.
ProcessResult RunCommand(const std::vector<std::string>& command, const std::string& input = "");

#ifndef _WIN32
// As RunProgram, with standard input and output redirected by a POSIX shell
// as given ("<&-" closes standard input, "> /dev/full" fills the output);
// what goes to standard output then is not captured.
ProcessResult RunProgramRedirected(const std::string& name,
                                   const std::vector<std::string>& arguments,
                                   const std::string& inputRedirection,
                                   const std::string& outputRedirection);

// What a started program may not do: write a file beyond `fileSizeBytes`
// (SIGXFSZ at its default action, as under a shell's ulimit -f), or, with `unprivileged` while
// the tests run as root, write what only a file's owner may (it runs as
// the user "nobody", so modes count as they do for a user).
struct ProcessLimits {
  std::optional<long> fileSizeBytes = std::nullopt;
  bool unprivileged = false;
};

// An executable from beside the test binary, started in the background
// with `arguments`, an empty standard input and its output in files of its
// own; killed when it still runs at the end of the scope.
class StartedProgram {
 public:
  StartedProgram(const std::string& name, const std::vector<std::string>& arguments,
                 const ProcessLimits& limits = {});
  ~StartedProgram();
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  void Signal(int signal);
  // Waits for its end; the exit code is 128 + the signal for a killed one.
  ProcessResult Wait();

 private:
  TempDir io_;
  pid_t pid_ = -1;
};

// Runs the executable `name` from beside the test binary with standard
// input read from the file `inputFile` and standard output written to the
// file `outputFile`, for inputs and outputs too large to hold. Gives how it
// ended and the most memory it held at once.
struct MeasuredRun {
  int exitCode;     // -1 when a signal ended it
  long peakKib;     // its largest resident set, in KiB
  std::string err;  // what it wrote to standard error
};
MeasuredRun RunProgramMeasured(const std::string& name, const std::vector<std::string>& arguments,
                               const std::string& inputFile, const std::string& outputFile);
#endif
