#include "support/process.h"

#include "platform/environment.h"
#include "support/temp_dir.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/windows_text.h"
#else
#include <fcntl.h>
#include <grp.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "common/scope_exit.h"
#endif

namespace {

#ifdef _WIN32
// One argument as the C runtime's command-line parsing reads it back.
std::wstring Quoted(const std::wstring& argument) {
  std::wstring quoted = L"\"";
  for (size_t i = 0;; ++i) {
    size_t backslashes = 0;
    for (; i < argument.size() && argument[i] == L'\\'; ++i) ++backslashes;
    if (i == argument.size()) {
      quoted.append(backslashes * 2, L'\\');
      break;
    }
    quoted.append(argument[i] == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    quoted += argument[i];
  }
  return quoted + L"\"";
}

HANDLE OpenInherited(const std::string& path, DWORD access, DWORD disposition) {
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return CreateFileW(platform::Widen(path).c_str(), access, FILE_SHARE_READ, &inherited,
                     disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The exit code; -1 with the reason in `err` when the program cannot start.
int RunRedirected(const std::string& program, const std::vector<std::string>& arguments,
                  const TempDir& io) {
  std::wstring commandLine = Quoted(platform::Widen(program));
  for (const std::string& argument : arguments)
    commandLine += L" " + Quoted(platform::Widen(argument));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = OpenInherited(io / "in", GENERIC_READ, OPEN_EXISTING);
  startup.hStdOutput = OpenInherited(io / "out", GENERIC_WRITE, CREATE_ALWAYS);
  startup.hStdError = OpenInherited(io / "err", GENERIC_WRITE, CREATE_ALWAYS);
  PROCESS_INFORMATION process{};
  const auto start = [&] {
    return CreateProcessW(platform::Widen(program).c_str(), commandLine.data(), nullptr, nullptr,
                          TRUE, 0, nullptr, nullptr, &startup, &process) != 0;
  };
  // Wine now and then fails a start ("Internal error."), as tools/wine-retry
  // knows of the programs it starts; one more try, as that gives them.
  const bool started = start() || start();
  const std::string failure = started ? std::string() : platform::LastSystemErrorText();
  DWORD exitCode = 0;
  if (started) {
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
  for (HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError})
    CloseHandle(handle);
  if (!started) WriteFile(io / "err", "cannot start " + program + ": " + failure);
  return started ? static_cast<int>(exitCode) : -1;
}
#else
std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

int RunRedirected(const std::string& program, const std::vector<std::string>& arguments,
                  const TempDir& io) {
  std::string command = Quoted(program);
  for (const std::string& argument : arguments) command += " " + Quoted(argument);
  command += " < " + Quoted(io / "in") + " > " + Quoted(io / "out") + " 2> " + Quoted(io / "err");
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif

}  // namespace

ProcessResult RunProgram(const std::string& name, const std::vector<std::string>& arguments,
                         const std::string& input) {
  std::vector<std::string> command = {platform::ExecutableDir() + name + kExecutableSuffix};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return RunCommand(command, input);
}

ProcessResult RunCommand(const std::vector<std::string>& command, const std::string& input) {
  TempDir io;
  WriteFile(io / "in", input);
  const int exitCode = RunRedirected(command.front(), {command.begin() + 1, command.end()}, io);
  return {exitCode, ReadFile(io / "out"), ReadFile(io / "err")};
}

#ifndef _WIN32
ProcessResult RunProgramRedirected(const std::string& name,
                                   const std::vector<std::string>& arguments,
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

namespace {

// The test's environment, with `added` in place of variables of the same name.
std::vector<std::string> EnvironmentWith(const std::map<std::string, std::string>& added) {
  std::vector<std::string> texts;
  texts.reserve(added.size());
  for (const auto& [name, value] : added) texts.push_back(name + '=' + value);
  for (char** entry = environ; *entry; ++entry) {
    const std::string text(*entry);
    if (!added.contains(text.substr(0, text.find('=')))) texts.push_back(text);
  }
  return texts;
}

// Pointers to each text, ending in a null pointer, as exec takes them.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  pointers.reserve(texts.size() + 1);
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

StartedProgram::StartedProgram(const std::string& name, const std::vector<std::string>& arguments,
                               const StartOptions& options) {
  const std::string program = platform::ExecutableDir() + name;
  std::vector<std::string> texts = {program};
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<std::string> variables = EnvironmentWith(options.environment);
  const std::vector<char*> argv = Pointers(texts), envp = Pointers(variables);
  const std::string in = io_ / "in", out = io_ / "out", err = io_ / "err";
  WriteFile(in, "");
  const bool dropRoot = options.unprivileged && geteuid() == 0;
  constexpr uid_t kNobody = 65534;
  pid_ = fork();
  if (pid_ != 0) return;
  // Only calls that are safe between fork and exec from here on.
  dup2(open(in.c_str(), O_RDONLY), 0);
  dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
  dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
  if (options.fileSizeBytes) {
    const rlimit size{rlim_t(*options.fileSizeBytes), rlim_t(*options.fileSizeBytes)};
    setrlimit(RLIMIT_FSIZE, &size);
    // As a shell's ulimit -f leaves it: the program itself must keep a write
    // past the limit from ending it.
    signal(SIGXFSZ, SIG_DFL);
  }
  if (dropRoot && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
    _exit(126);
  execve(program.c_str(), argv.data(), envp.data());
  _exit(127);
}

StartedProgram::~StartedProgram() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

void StartedProgram::Signal(int signal) {
  if (pid_ > 0) kill(pid_, signal);
}

ProcessResult StartedProgram::Wait() {
  int status = 0;
  waitpid(pid_, &status, 0);
  return Ended(status);
}

std::optional<ProcessResult> StartedProgram::WaitFor(std::chrono::milliseconds patience) {
  int status = 0;
  if (!WaitUntil([&] { return pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_; }, patience))
    return std::nullopt;
  return Ended(status);
}

ProcessResult StartedProgram::Ended(int status) {
  pid_ = -1;
  const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return {exitCode, ReadFile(io_ / "out"), ReadFile(io_ / "err")};
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

namespace {

// The most memory the process has held so far (VmHWM), in KiB; 0 once it has
// ended and its memory is gone.
long PeakKibSoFar(pid_t process) {
  std::ifstream status("/proc/" + std::to_string(process) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with("VmHWM:")) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}

}  // namespace

// Started with posix_spawn, which returns once the program runs in memory of
// its own: the peak is read from /proc while it runs, since the peak that
// wait4 reports counts the pages a forked child shares with this process.
// The peak is a high-water mark, so reading it often enough loses nothing
// but a last moment's growth.
MeasuredRun RunProgramMeasured(const std::string& name, const std::vector<std::string>& arguments,
                               const std::string& inputFile, const std::string& outputFile) {
  TempDir io;
  const std::string program = platform::ExecutableDir() + name;
  std::vector<char*> argv = {const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const std::string errorFile = io / "err";
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  const ScopeExit freed([&files] { posix_spawn_file_actions_destroy(&files); });
  posix_spawn_file_actions_addopen(&files, 0, inputFile.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&files, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  pid_t child = -1;
  if (posix_spawn(&child, program.c_str(), &files, nullptr, argv.data(), environ) != 0)
    return {-1, 0, "cannot run " + name};
  long peakKib = 0;
  int status = 0;
  for (;;) {
    peakKib = std::max(peakKib, PeakKibSoFar(child));
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child) break;
    if (ended < 0) return {-1, peakKib, "cannot wait for " + name};
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, peakKib, ReadFile(errorFile)};
}
#endif
