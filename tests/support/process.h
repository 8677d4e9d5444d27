#pragma once
// Runs one of the program's executables as its own process.
#include <string>
#include <vector>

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

#ifndef _WIN32
// As RunProgram, with standard input and output redirected by a POSIX shell
// as given ("<&-" closes standard input, "> /dev/full" fills the output);
// what goes to standard output then is not captured.
ProcessResult RunProgramRedirected(const std::string& name,
                                   const std::vector<std::string>& arguments,
                                   const std::string& inputRedirection,
                                   const std::string& outputRedirection);
#endif
