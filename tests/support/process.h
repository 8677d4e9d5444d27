#pragma once
// Runs one of the program's executables as its own process.
#include <chrono>
#include <functional>
#include <map>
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

// How a program is started: with `environment` added to the test's own (a
// variable of the same name takes the value given here); writing no file
// beyond `fileSizeBytes` (SIGXFSZ at its default action, as under a shell's
// ulimit -f); with `unprivileged` while the tests run as root, writing only
// what a user other than a file's owner may (it runs as the user "nobody",
// so modes count as they do for a user).
struct StartOptions {
  std::map<std::string, std::string> environment = {};
  std::optional<long> fileSizeBytes = std::nullopt;
  bool unprivileged = false;
};

// An executable from beside the test binary, started in the background
// with `arguments`, an empty standard input and its output in files of its
// own, which the test can signal and wait for, as a desktop session or a
// shell would; killed when it still runs at the end of the scope.
class StartedProgram {
 public:
  StartedProgram(const std::string& name, const std::vector<std::string>& arguments,
                 const StartOptions& options = {});
  ~StartedProgram();
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  void Signal(int signal);
  // Waits for its end; the exit code is 128 + the signal for a killed one.
  ProcessResult Wait();
  // The same, giving up after `patience`: nullopt while it still runs.
  std::optional<ProcessResult> WaitFor(std::chrono::milliseconds patience);

 private:
  ProcessResult Ended(int status);

  TempDir io_;
  pid_t pid_ = -1;
};

// Waits until `done` holds, looking every few milliseconds; false when it
// still does not after `patience`.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds patience);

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
