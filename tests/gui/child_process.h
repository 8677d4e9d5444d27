#pragma once
// One of the program's executables started as a process of its own, which
// the test can signal and wait for, as a desktop session would.
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>

class ChildProcess {
 public:
  // Starts the executable `name` from beside the test binary, with the test's
  // environment plus `environment`; its output goes to files in `folder`.
  ChildProcess(const std::string& name, const std::map<std::string, std::string>& environment,
               const std::string& folder);
  // Kills the process if it still runs.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  void Signal(int signal);
  // How the process ended: its exit status, or 128 + the signal that ended
  // it; nullopt when it still runs after `patience`.
  std::optional<int> WaitForExit(std::chrono::milliseconds patience);
  std::string StandardError() const;

 private:
  pid_t pid_ = -1;
  std::string errorFile_;
};

// Waits until `done` holds, looking every few milliseconds; false when it
// still does not after `patience`.
bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds patience);
