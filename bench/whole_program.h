#pragma once
// Whole-program measurements for the benchmarks: one run of a command with
// its wall time and peak resident memory, and the ratios the project steers
// by, each against its target.
#include <functional>
#include <string>
#include <utility>
#include <vector>

// A finished run's wall time and CPU time (user + system), in seconds.
struct ProcessTimes {
  double wall;
  double cpu;
};

// Runs `argv` (argv[0] found on PATH or given as a path) with standard input
// from /dev/null and standard output to /dev/null, and gives its times;
// raises when it does not exit with status 0.
ProcessTimes RunProcess(const std::vector<std::string>& argv);
// The same with standard output written to the file `output`.
ProcessTimes RunProcessTo(const std::vector<std::string>& argv, const std::string& output);

// A started process that runs while the caller measures something else.
class StartedProcess {
 public:
  explicit StartedProcess(const std::vector<std::string>& argv);
  ~StartedProcess();  // kills it when it still runs
  StartedProcess(const StartedProcess&) = delete;
  StartedProcess& operator=(const StartedProcess&) = delete;
  // True once it has ended; raises when it ended with another status than 0.
  bool Ended();

 private:
  int pid_;
  bool ended_ = false;
};

// The same run's peak resident memory in KiB, measured by GNU time (Debian
// `time`): a child started from this large process would report this
// process's peak as its own, as Linux carries the peak across exec.
long PeakKiB(const std::vector<std::string>& argv);

// The median of a set of figures.
double Median(std::vector<double> figures);

// The wall time of `work` in seconds.
double Seconds(const std::function<void()>& work);
// The CPU time (user + system) this process has had so far, in seconds.
double CpuSeconds();
// The CPU time of this process that `work` takes, in seconds.
double CpuSeconds(const std::function<void()>& work);

// Runs `a` and `b` in turn, `rounds` times each, and gives the median of
// each one's figures (the seconds each call returns).
std::pair<double, double> Alternate(int rounds, const std::function<double()>& a,
                                    const std::function<double()>& b);

// Prints "ratio NAME: VALUE (target <= TARGET)" and, when the variable
// LORVANTA_BENCH_SUMMARY names a file, appends "NAME<TAB>VALUE<TAB>TARGET"
// to it, so that tools/bench can print one table of every benchmark's rows.
void ReportRatio(const std::string& name, double ratio, double target);
// The same for a figure that has to reach its target rather than stay below
// it; its summary line ends in a fourth field, ">=".
void ReportAtLeast(const std::string& name, double figure, double target);
