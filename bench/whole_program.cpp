/*
 * Runs commands as child processes for the benchmarks and times them. Spawn starts a child with
 * standard input from /dev/null and standard output to a file. RunProcessTo waits for it to get
 * the wall time and the child's own user plus system CPU time. StartedProcess lets a caller poll a
 * child while measuring something else, and kills it if it still runs when destroyed. The rest are
 * small helpers: peak memory through GNU time, median, wall and CPU timers, alternating two
 * measurements, and reporting figures to standard output and an optional summary file.
 */
#include "whole_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <stdexcept>

extern char** environ;

namespace {

// Starts `argv` with standard input from /dev/null and standard output to `output`.
pid_t Spawn(const std::vector<std::string>& argv, const std::string& output = "/dev/null") {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> args;
  // posix_spawnp takes non-const char pointers, hence the cast; they point into `argv`, which
  // lives through the call.
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t pid;
  // Standard error is not redirected, so the child writes to this process's.
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns an error number rather than setting errno; any nonzero value means no
  // child was started.
  if (spawned != 0) throw std::runtime_error("cannot start " + argv[0]);
  return pid;
}

void CheckStatus(int status, const std::string& name) {
  // A child killed by a signal also fails here, since WIFEXITED is then false.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(name + " failed");
}

double TimevalSeconds(const timeval& time) {
  return double(time.tv_sec) + double(time.tv_usec) / 1e6;
}

}  // namespace

ProcessTimes RunProcess(const std::vector<std::string>& argv) {
  return RunProcessTo(argv, "/dev/null");
}

ProcessTimes RunProcessTo(const std::vector<std::string>& argv, const std::string& output) {
  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = Spawn(argv, output);
  int status;
  rusage usage{};
  // wait4 reports the resource usage of this one child, so earlier children's CPU time is not
  // added in.
  wait4(pid, &status, 0, &usage);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  // The status is checked only after the times are taken; a failing run throws and its times are
  // dropped.
  CheckStatus(status, argv[0]);
  return {elapsed.count(), TimevalSeconds(usage.ru_utime) + TimevalSeconds(usage.ru_stime)};
}

StartedProcess::StartedProcess(const std::vector<std::string>& argv) : pid_(Spawn(argv)) {}

StartedProcess::~StartedProcess() {
  // Once Ended has reaped the child, its pid must not be signalled or waited for again.
  if (ended_) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

bool StartedProcess::Ended() {
  if (ended_) return true;
  int status;
  // WNOHANG makes this return 0 at once while the child still runs.
  if (waitpid(pid_, &status, WNOHANG) == 0) return false;
  ended_ = true;
  // ended_ is set before the check, so a throw here still keeps the destructor from killing the
  // reaped pid.
  CheckStatus(status, "the started process");
  return true;
}

long PeakKiB(const std::vector<std::string>& argv) {
  // mkstemp replaces the six X's in place; the file is closed at once and only its name goes to
  // time's -o.
  char name[] = "/tmp/lorvanta-peak-XXXXXX";
  const int file = mkstemp(name);
  if (file < 0) throw std::runtime_error("cannot make a temporary file");
  close(file);
  std::vector<std::string> timed = {"/usr/bin/time", "-f", "%M", "-o", name};
  timed.insert(timed.end(), argv.begin(), argv.end());
  RunProcess(timed);
  long peak = -1;
  // If the file holds no number, peak stays -1 and the check below throws.
  std::ifstream(name) >> peak;
  std::remove(name);
  if (peak <= 0) throw std::runtime_error("GNU time gave no figure for " + argv[0]);
  return peak;
}

double Median(std::vector<double> figures) {
  std::sort(figures.begin(), figures.end());
  const size_t n = figures.size();
  // An even count averages the two middle figures: {1, 3, 5, 7} gives (3 + 5) / 2 = 4.
  return n % 2 ? figures[n / 2] : (figures[n / 2 - 1] + figures[n / 2]) / 2;
}

void ReportRatio(const std::string& name, double ratio, double target) {
  std::printf("ratio %s: %.3f (target <= %.2f)\n", name.c_str(), ratio, target);
  std::fflush(stdout);
  // The file is opened in append mode on each call, so several benchmarks add their rows to one
  // table.
  if (const char* summary = std::getenv("LORVANTA_BENCH_SUMMARY"))
    std::ofstream(summary, std::ios::app) << name << '\t' << ratio << '\t' << target << '\n';
}

void ReportAtLeast(const std::string& name, double figure, double target) {
  std::printf("figure %s: %.2f (target >= %.2f)\n", name.c_str(), figure, target);
  std::fflush(stdout);
  if (const char* summary = std::getenv("LORVANTA_BENCH_SUMMARY"))
    std::ofstream(summary, std::ios::app) << name << '\t' << figure << '\t' << target << "\t>=\n";
}

double Seconds(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double CpuSeconds() {
  timespec now{};
  // This clock counts the CPU time of every thread of this process.
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

double CpuSeconds(const std::function<void()>& work) {
  const double start = CpuSeconds();
  work();
  return CpuSeconds() - start;
}

std::pair<double, double> Alternate(int rounds, const std::function<double()>& a,
                                    const std::function<double()>& b) {
  std::vector<double> as, bs;
  for (int round = 0; round < rounds; ++round) {
    // Interleaving a and b makes a slow spell of the machine fall on both sides alike.
    as.push_back(a());
    bs.push_back(b());
  }
  return {Median(as), Median(bs)};
}
