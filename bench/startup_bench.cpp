// The program's start-up as a user meets it, process to process: from the
// start of `lorvanta` until its main window is first painted on the X
// server, on a table of 100,000 rows and on one of the whole Bible's 6,410
// signs, each against the empty template, the three timed in turn in one run. The moment of
// painting is the toolkit's own report of flushing the window to the screen (its painting log),
// read from the program's standard error; the program is then stopped. Run it under X11
// (tools/bench uses xvfb-run).
//
// The ratios compare the CPU time (every thread's) the program spent until
// that moment, which the X server's and the machine's jitter, as large as a
// start's own tenth of a second, disturbs least; the wall times are printed
// beside them.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_support.h"
#include "platform/environment.h"
#include "whole_program.h"

extern char** environ;

namespace {

constexpr int kRounds = 15;
constexpr size_t kBigTable = 100'000;

// A data folder whose settings name `database`, so the program starts without a question.
void PrepareDataFolder(const std::string& root, const std::string& database) {
  const std::string settings = root + "/Harvelo/Lorvanta/IniFiles";
  std::filesystem::create_directories(settings);
  std::filesystem::create_directories(root + "/repo");
  std::ofstream(settings + "/IniSettings.ini", std::ios::binary)
      << "DataBasePath=" << database << "\r\nPathToRepoDir=" << root << "/repo\r\n";
}

// The CPU time, in seconds, that every thread of the running process `pid` has had.
double CpuSecondsOf(pid_t pid) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
  double seconds = 0;
  for (const auto& task : std::filesystem::directory_iterator(tasks)) {
    std::ifstream schedstat(task.path() / "schedstat");
    double nanoseconds = 0;
    if (schedstat >> nanoseconds) seconds += nanoseconds / 1e9;
  }
  return seconds;
}

struct ToPainted {
  double wall = -1;
  double cpu = -1;
};

// From the start of the program on `root` until the toolkit reports
// flushing its first top-level window.
ToPainted UntilPainted(const std::string& root) {
  int pipeEnds[2];
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("cannot make a pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 2);
  std::vector<std::string> env = {"localappdata=" + root,
                                  "QT_LOGGING_RULES=qt.widgets.painting.info=true"};
  for (char** variable = environ; *variable; ++variable)
    if (!std::string(*variable).starts_with("QT_LOGGING_RULES=")) env.push_back(*variable);
  std::vector<char*> envp;
  for (std::string& variable : env) envp.push_back(variable.data());
  envp.push_back(nullptr);
  std::string program = platform::ExecutableDir() + "lorvanta";
  char* argv[] = {program.data(), nullptr};
  const auto start = std::chrono::steady_clock::now();
  pid_t pid;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  if (spawned != 0) throw std::runtime_error("cannot start " + program);
  std::string seen;
  ToPainted until;
  char buffer[65536];
  while (until.wall < 0) {
    pollfd wait{pipeEnds[0], POLLIN, 0};
    if (poll(&wait, 1, 300'000) <= 0) break;  // a start on a busy machine may take long
    const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
    if (got <= 0) break;
    seen.append(buffer, size_t(got));
    if (seen.find("Flushing top level") != std::string::npos) {
      until.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      until.cpu = CpuSecondsOf(pid);
    }
    if (seen.size() > 4096) seen.erase(0, seen.size() - 64);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  close(pipeEnds[0]);
  if (until.wall < 0) throw std::runtime_error("the main window was never painted");
  return until;
}

}  // namespace

int main() {
  try {
    ScratchDatabase empty, big, bible;
    FillGeneratedSigns(big.Path(), kBigTable);
    const size_t bibleSigns = FillSignsOf(bible.Path(), BibleSizedTextWithBibleSigns(), "ab");
    std::vector<std::string> roots;
    for (const ScratchDatabase* scratch : {&big, &bible, &empty}) {
      roots.push_back(scratch->Folder() + "/data");
      PrepareDataFolder(roots.back(), scratch->Path());
      UntilPainted(roots.back());  // the first start migrates the database and warms the caches
    }
    std::vector<std::vector<double>> walls(roots.size()), cpus(roots.size());
    for (int round = 0; round < kRounds; ++round)
      for (size_t i = 0; i < roots.size(); ++i) {
        const ToPainted until = UntilPainted(roots[i]);
        walls[i].push_back(until.wall);
        cpus[i].push_back(until.cpu);
      }
    std::printf(
        "start-up to the main window painted, median of %d: %zu rows %.3f s (CPU %.3f s), %zu "
        "rows %.3f s (CPU %.3f s), empty %.3f s (CPU %.3f s)\n",
        kRounds, kBigTable, Median(walls[0]), Median(cpus[0]), bibleSigns, Median(walls[1]),
        Median(cpus[1]), Median(walls[2]), Median(cpus[2]));
    // Each round's own ratio, so that a slower spell of the machine, which
    // falls on the three starts of a round alike, cancels out.
    const auto pairedRatio = [&](size_t table) {
      std::vector<double> ratios;
      for (int round = 0; round < kRounds; ++round)
        ratios.push_back(cpus[table][size_t(round)] / cpus[2][size_t(round)]);
      return Median(ratios);
    };
    ReportRatio(
        "start-up to the main window painted, CPU, 100,000-row table / empty template (X11)",
        pairedRatio(0), 1.25);
    ReportRatio(
        "start-up to the main window painted, CPU, the Bible's 6,410 signs / empty template (X11)",
        pairedRatio(1), 1.1);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "startup_bench: %s\n", error.what());
    return 1;
  }
}
