// lorvanta-convert's long writes (--import-table, --collect) against real
// faults on real files: other programs importing at once, another program
// holding the write lock, a file or folder that may not be written, a full
// disk, and the writer killed mid-run. Whatever happens, every row reported
// added is stored, a run that could not write says so and exits 1, and the
// database holds whole batches with a counter that goes on from its rows.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <set>
#include <sstream>
#include <thread>

#include "support/database_fixture.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace {

const std::string kAdded = " : Deze waarde is toegevoegd";
const std::string kExists = " : Deze waarde bestaat al";

// Sign number `i`: a letter and accents that count in base 30, all distinct.
std::string Sign(size_t i) {
  std::u16string sign(1, char16_t(0x05D0 + i % 27));
  for (size_t rest = i / 27; rest > 0; rest /= 30) sign += char16_t(0x0591 + rest % 30);
  std::string utf8;
  for (char16_t c : sign) {
    utf8 += char(0xC0 | (c >> 6));
    utf8 += char(0x80 | (c & 0x3F));
  }
  return utf8;
}

std::vector<std::string> Signs(size_t count) {
  std::vector<std::string> signs;
  for (size_t i = 0; i < count; ++i) signs.push_back(Sign(i));
  return signs;
}

std::string TableFile(const std::string& path, const std::vector<std::string>& signs) {
  std::string text = "sign\trendering\ttitle\tnotes\tfile path\tsubject key\n";
  for (size_t i = 0; i < signs.size(); ++i)
    text += signs[i] + "\tr" + std::to_string(i) + "\t\\N\t\\N\t\\N\t0\n";
  WriteFile(path, text);
  return path;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The signs of the lines that end in `suffix`.
std::vector<std::string> SignsOf(const std::string& output, const std::string& suffix) {
  std::vector<std::string> signs;
  for (const std::string& line : Lines(output))
    if (line.ends_with(suffix)) signs.push_back(line.substr(0, line.size() - suffix.size()));
  return signs;
}

class LongWrites : public ::testing::Test {
 protected:
  LongWrites() {
    EXPECT_TRUE(platform::RealFiles().CopyFileOverwrite(TemplateDatabase(), Db()));
    chmod(dir_.Path().c_str(), 0777);  // the unprivileged runs write their journal here
    chmod(Db().c_str(), 0666);
  }
  std::string Db() const { return dir_ / "db.db"; }
  std::vector<std::string> Import(const std::string& file, std::vector<std::string> more = {}) {
    std::vector<std::string> arguments = {"--db", Db(), "--import-table", file};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
  }
  std::vector<std::string> Stored() {
    std::vector<std::string> signs;
    for (const auto& row : SqlProbe(Db()).Rows("select itm_HebrSign from Items order by _id"))
      signs.push_back(row[0]);
    return signs;
  }
  // Waits until the run has committed some rows, but not all.
  void WaitForFirstRows() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (SqlProbe(Db()).Value("select count(*) from Items") == "0") {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the run wrote nothing";
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  // What a run that ended early must leave: every row reported added is
  // stored, no more, in the file's order, under a counter at the last key.
  void ExpectReportedRowsStored(const ProcessResult& run, const std::vector<std::string>& file) {
    EXPECT_EQ(SignsOf(run.out, kAdded), Stored());
    EXPECT_TRUE(run.out.empty() || run.out.ends_with('\n')) << "a line cut off";
    ExpectWholeBatches(file);
  }
  // The rows are the file's first ones, with a counter at the last key.
  void ExpectWholeBatches(const std::vector<std::string>& file) {
    const std::vector<std::string> stored = Stored();
    EXPECT_EQ(stored, std::vector<std::string>(file.begin(), file.begin() + long(stored.size())));
    SqlProbe db(Db());
    EXPECT_EQ(db.Value("pragma integrity_check"), "ok");
    EXPECT_EQ(db.Value("select count(*) = count(distinct _id) and count(*) = count(distinct pkey) "
                       "from Items"),
              "1");
    if (!stored.empty()) {
      EXPECT_EQ(db.Value("select LtsteWrde from SleutelWaarden where NmTabel = 'SQLQryItems'"),
                db.Value("select max(_id) from Items"));
    }
  }
  // Runs lorvanta-convert with `arguments` while another program takes the
  // write lock once the run has committed rows, for `hold` or (nullopt)
  // until the run ends.
  ProcessResult RunWhileLocked(const std::vector<std::string>& arguments, size_t rows,
                               std::optional<std::chrono::milliseconds> hold) {
    ProcessResult run;
    std::thread running([&] { run = RunProgram("lorvanta-convert", arguments); });
    WaitForFirstRows();
    SqlProbe other(Db());
    other.Exec("begin immediate");
    EXPECT_LT(std::stoul(other.Value("select count(*) from Items")), rows) << "not mid-run";
    if (hold) std::this_thread::sleep_for(*hold);
    if (!hold) running.join();
    other.Exec("commit");
    if (hold) running.join();
    return run;
  }
  TempDir dir_;
};

TEST_F(LongWrites, ThreeImportsOfTheSameSignsAtOnceStoreEachSignOnce) {
  const std::vector<std::string> signs = Signs(300);
  const std::string file = TableFile(dir_ / "signs.tsv", signs);
  ProcessResult runs[3];
  std::vector<std::thread> threads;
  for (ProcessResult& run : runs)
    threads.emplace_back([&] { run = RunProgram("lorvanta-convert", Import(file)); });
  for (std::thread& thread : threads) thread.join();
  std::multiset<std::string> added;
  for (const ProcessResult& run : runs) {
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Lines(run.out).size(), signs.size());
    EXPECT_EQ(SignsOf(run.out, kAdded).size() + SignsOf(run.out, kExists).size(), signs.size());
    for (const std::string& sign : SignsOf(run.out, kAdded)) added.insert(sign);
  }
  EXPECT_EQ(added, std::multiset<std::string>(signs.begin(), signs.end()));
  SqlProbe db(Db());
  EXPECT_EQ(
      db.Rows("select count(*), count(distinct itm_HebrSign), count(distinct _id) from Items"),
      (std::vector<std::vector<std::string>>{{"300", "300", "300"}}));
  EXPECT_EQ(db.Value("select (select LtsteWrde from SleutelWaarden where NmTabel = 'SQLQryItems') "
                     "= max(_id) from Items"),
            "1");
}

TEST_F(LongWrites, ALockHeldForSecondsMidRunIsWaitedForAndTheRunSucceeds) {
  const std::vector<std::string> signs = Signs(20000);
  const ProcessResult run = RunWhileLocked(Import(TableFile(dir_ / "signs.tsv", signs)),
                                           signs.size(), std::chrono::seconds(4));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(SignsOf(run.out, kAdded), signs);
  EXPECT_EQ(Stored(), signs);
}

TEST_F(LongWrites, ALockHeldLongerThanTheWaitEndsTheRunKeepingWhatWasCommitted) {
  const std::vector<std::string> signs = Signs(40000);
  const ProcessResult run = RunWhileLocked(
      Import(TableFile(dir_ / "signs.tsv", signs), {"--lock-wait", "1"}), signs.size(), {});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "lorvanta-convert: cannot write the database " + Db() +
                         ": database is locked (another program held it longer than 1 s)\n");
  ExpectReportedRowsStored(run, signs);
  EXPECT_LT(Stored().size(), signs.size());
}

TEST_F(LongWrites, AFileOrFolderThatMayNotBeWrittenEndsTheRunWithNoRowReported) {
  struct Case {
    const char* what;
    mode_t file, folder;
  };
  const std::string text = dir_ / "text.txt";
  WriteFile(text, "\xD7\x90\xD6\xB8 \xD7\x91");
  chmod(text.c_str(), 0644);
  for (const Case& c : {Case{"file", 0444, 0777}, Case{"folder", 0666, 0555},
                        Case{"file and folder", 0444, 0555}}) {
    SCOPED_TRACE(c.what);
    chmod(Db().c_str(), c.file);
    chmod(dir_.Path().c_str(), c.folder);
    StartedProgram collect("lorvanta-convert", {"--db", Db(), "--collect", text},
                           {.unprivileged = true});
    const ProcessResult run = collect.Wait();
    chmod(dir_.Path().c_str(), 0777);
    chmod(Db().c_str(), 0666);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "Bezig met Invoeren....\n");
    EXPECT_TRUE(run.err.starts_with("lorvanta-convert: cannot write the database " + Db() + ": "))
        << run.err;
    EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
    EXPECT_EQ(Stored(), std::vector<std::string>{});
  }
}

TEST_F(LongWrites, AFullDiskEndsTheRunKeepingWhatWasCommitted) {
  const std::vector<std::string> signs = Signs(40000);
  const std::string file = TableFile(dir_ / "signs.tsv", signs);
  const long room = long(ReadFile(Db()).size()) + 512L * 1024;
  StartedProgram import("lorvanta-convert", Import(file), {.fileSizeBytes = room});
  const ProcessResult run = import.Wait();
  EXPECT_EQ(run.exitCode, 1);
  // SQLite's words depend on which file met the limit first: the database or its journal.
  const std::string failed = "lorvanta-convert: cannot write the database " + Db() + ": ";
  EXPECT_TRUE(run.err == failed + "database or disk is full\n" ||
              run.err == failed + "disk I/O error\n")
      << run.err;
  ExpectReportedRowsStored(run, signs);
  EXPECT_GT(Stored().size(), 0u);
  EXPECT_LT(Stored().size(), signs.size());
}

// As a shell's ulimit -f leaves it: the limit ends a collect as a full disk does.
TEST_F(LongWrites, AFileSizeLimitEndsACollectWithItsReasonKeepingWhatWasCommitted) {
  const long room = long(ReadFile(Db()).size()) + 64L * 1024;
  StartedProgram collect("lorvanta-convert", {"--db", Db(), "--collect", kGenesis},
                         {.fileSizeBytes = room});
  const ProcessResult run = collect.Wait();
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.err.starts_with("lorvanta-convert: cannot write the database " + Db() + ": "))
      << run.err;
  EXPECT_EQ(Lines(run.err).size(), 1u) << run.err;
  EXPECT_EQ(SignsOf(run.out, kAdded), Stored());
  EXPECT_EQ(SqlProbe(Db()).Value("pragma integrity_check"), "ok");
}

TEST_F(LongWrites, AWriterKilledMidRunLeavesWholeBatchesAndItsCounter) {
  const std::vector<std::string> signs = Signs(40000);
  StartedProgram import("lorvanta-convert", Import(TableFile(dir_ / "signs.tsv", signs)));
  WaitForFirstRows();
  import.Signal(SIGKILL);
  const ProcessResult run = import.Wait();
  EXPECT_EQ(run.exitCode, 128 + SIGKILL);
  const std::vector<std::string> reported = SignsOf(run.out, kAdded), stored = Stored();
  EXPECT_LE(reported.size(), stored.size());
  EXPECT_EQ(reported,
            std::vector<std::string>(stored.begin(), stored.begin() + long(reported.size())));
  EXPECT_GT(stored.size(), 0u);
  ExpectWholeBatches(signs);
}

}  // namespace
#endif
