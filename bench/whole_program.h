#pragma once
// Whole-program measurements for the benchmarks: one run of a command with
// its wall time and peak resident memory, and the ratios the project steers
// by, each against its target.
#include <string>
#include <vector>

// Runs `argv` (argv[0] found on PATH or given as a path) with standard input
// from /dev/null and standard output to `output`, and gives its wall time in
// seconds; raises when it does not exit with status 0.
double TimeProcess(const std::vector<std::string>& argv, const std::string& output = "/dev/null");

// The same run's peak resident memory in KiB, measured by GNU time (Debian
// `time`): a child started from this large process would report this
// process's peak as its own, as Linux carries the peak across exec.
long PeakKiB(const std::vector<std::string>& argv);

// The median of a set of figures.
double Median(std::vector<double> figures);

// Prints "ratio NAME: VALUE (target <= TARGET)" and, when the variable
// LORVANTA_BENCH_SUMMARY names a file, appends "NAME<TAB>VALUE<TAB>TARGET"
// to it, so that tools/bench can print one table of every benchmark's rows.
void ReportRatio(const std::string& name, double ratio, double target);
