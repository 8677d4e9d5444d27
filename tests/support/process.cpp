#include "support/process.h"

#include <sys/wait.h>

#include <cstdlib>

#include "platform/environment.h"
#include "support/temp_dir.h"

namespace {

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

}  // namespace

ProcessResult RunProgram(const std::string& name, const std::vector<std::string>& arguments,
                         const std::string& input) {
  TempDir io;
  WriteFile(io / "in", input);
  return RunProgramRedirected(name, arguments, "< " + Quoted(io / "in"), "");
}

ProcessResult RunProgramRedirected(const std::string& name, const std::vector<std::string>& arguments,
                                   const std::string& inputRedirection,
                                   const std::string& outputRedirection) {
  TempDir io;
  WriteFile(io / "out", "");
  std::string command = Quoted(platform::ExecutableDir() + name);
  for (const std::string& argument : arguments) command += " " + Quoted(argument);
  command += " " + inputRedirection + " " +
             (outputRedirection.empty() ? "> " + Quoted(io / "out") : outputRedirection) + " 2> " +
             Quoted(io / "err");
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(io / "out"), ReadFile(io / "err")};
}
