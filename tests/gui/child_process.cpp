#include "gui/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>
#include <thread>
#include <vector>

#include "platform/environment.h"
#include "support/temp_dir.h"

extern char** environ;

ChildProcess::ChildProcess(const std::string& name,
                           const std::map<std::string, std::string>& environment,
                           const std::string& folder)
    : errorFile_(folder + "/stderr.txt") {
  std::map<std::string, std::string> variables = environment;
  for (char** entry = environ; *entry; ++entry) {
    const std::string text(*entry);
    const size_t eq = text.find('=');
    variables.emplace(text.substr(0, eq), text.substr(eq + 1));  // the test's own do not override
  }
  std::vector<std::string> texts;
  texts.reserve(variables.size());
  for (const auto& [key, value] : variables) texts.push_back(key + '=' + value);
  std::vector<char*> envp;
  envp.reserve(texts.size() + 1);
  for (std::string& text : texts) envp.push_back(text.data());
  envp.push_back(nullptr);

  const std::string program = platform::ExecutableDir() + name;
  std::string argument0 = program;
  char* argv[] = {argument0.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, (folder + "/stdout.txt").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errorFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

void ChildProcess::Signal(int signal) {
  if (pid_ > 0) kill(pid_, signal);
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds patience) {
  int status = 0;
  const bool ended =
      WaitUntil([&] { return pid_ > 0 && waitpid(pid_, &status, WNOHANG) == pid_; }, patience);
  if (!ended) return std::nullopt;
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string ChildProcess::StandardError() const {
  return ReadFile(errorFile_);
}

bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}
