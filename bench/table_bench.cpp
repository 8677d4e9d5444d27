// lorvanta-convert on the table side, process to process, each figure paired
// with its yardstick and the two timed alternately in one run, two processes
// compared by their CPU time (user + system), which a busy machine disturbs
// least; databases on tmpfs, so that the disk's syncs do not hide what the
// program costs:
// - collect of Bible-sized text (6,410 distinct signs) into the empty
//   template against converting the same text with the filled table;
// - import of 100,000 new signs against the same rows inserted by SQLite in
//   one transaction;
// - the time per row of an import of 64,000 new signs against one of 8,000;
// - the longest wait of a second program's single-row post while a collect
//   of Bible-sized text runs.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "bench_support.h"
#include "platform/environment.h"
#include "sqlite/database.h"
#include "whole_program.h"

namespace {

const std::string kConverter = platform::ExecutableDir() + "lorvanta-convert";
const std::string kTmpfs = "/dev/shm";

long Rows(const std::string& db) {
  sqlite::Database connection(sqlite::LoadApi(SqliteLibraryPath()), db, 1000);
  sqlite::Statement count = connection.Prepare("select count(*) from Items");
  count.Step();
  return long(count.ColumnInteger(0));
}

void Write(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  if (!(out << text).flush()) throw std::runtime_error("cannot write " + path);
}

// A collect into a fresh copy of the empty template; checks that every sign went in.
double Collect(const std::string& textFile, long signs) {
  ScratchDatabase empty(kTmpfs);
  const double seconds = RunProcess({kConverter, "--collect", "--db", empty.Path(), textFile}).cpu;
  if (Rows(empty.Path()) != signs) throw std::runtime_error("the collect did not add every sign");
  return seconds;
}

void CollectAgainstConvert(const std::string& textFile, const std::string& filled, long signs) {
  const auto [collect, convert] = Alternate(
      3, [&] { return Collect(textFile, signs); },
      [&] {
        return RunProcess({kConverter, "--db", filled, textFile}).cpu;
      });
  std::printf("collect of %ld new signs %.3f s; convert of the same text %.3f s\n", signs, collect,
              convert);
  ReportRatio("--collect of Bible-sized text into the empty template / convert of it, filled table",
              collect / convert, 3.0);
}

// An import of `tableFile` into a fresh copy of the empty template.
double Import(const std::string& tableFile, long rows) {
  ScratchDatabase empty(kTmpfs);
  const double seconds =
      RunProcess({kConverter, "--import-table", tableFile, "--db", empty.Path()}).cpu;
  if (Rows(empty.Path()) != rows) throw std::runtime_error("the import did not add every row");
  return seconds;
}

// The same rows as `WriteTableFile`, inserted by SQLite in one transaction:
// what storing them costs at least.
double InsertInOneTransaction(long rows) {
  ScratchDatabase empty(kTmpfs);
  return CpuSeconds([&] {
    sqlite::Database db(sqlite::LoadApi(SqliteLibraryPath()), empty.Path(), 1000);
    db.Exec("begin");
    sqlite::Statement insert = db.Prepare(
        "insert into Items (_id, pkey, itm_Fk_Subj, itm_HebrSign, itm_PhoneticSign) "
        "values (?, ?, 0, ?, 'ab')");
    for (long row = 0; row < rows; ++row) {
      insert.Reset();
      insert.BindInteger(1, (row + 1) * 10);
      insert.BindText(2, "2026-12-15 10:00:00:" + std::to_string(row));
      insert.BindText(3, GeneratedSign(size_t(row)));
      insert.Step();
    }
    db.Exec("insert into SleutelWaarden (LtsteWrde, NmTabel) values (0, 'SQLQryItems')");
    db.Exec("commit");
  });
}

void ImportAgainstOneTransaction(const std::string& folder) {
  constexpr long kRows = 100'000;
  const std::string file = folder + "/100k.tsv";
  WriteTableFile(file, kRows);
  const auto [import, plain] = Alternate(
      1, [&] { return Import(file, kRows); }, [&] { return InsertInOneTransaction(kRows); });
  std::printf("import of %ld new signs %.3f s; the same rows in one transaction %.3f s\n", kRows,
              import, plain);
  ReportRatio("--import-table of 100,000 new signs / the same rows by SQLite in one transaction",
              import / plain, 5.0);
}

void ImportLargeAgainstSmall(const std::string& folder) {
  constexpr long kLarge = 64'000, kSmall = 8'000;
  const std::string large = folder + "/64k.tsv", small = folder + "/8k.tsv";
  WriteTableFile(large, kLarge);
  WriteTableFile(small, kSmall);
  const auto [largeTime, smallTime] = Alternate(
      5, [&] { return Import(large, kLarge); }, [&] { return Import(small, kSmall); });
  std::printf("import of %ld rows %.3f s, of %ld rows %.3f s\n", kLarge, largeTime, kSmall,
              smallTime);
  ReportRatio("--import-table time per row, 64,000 rows / 8,000 rows",
              (largeTime / kLarge) / (smallTime / kSmall), 1.3);
}

// A second program posts one row at a time, each in its own write
// transaction, while a collect runs; the longest a post waited for the lock.
double LongestPostWhileCollecting(const std::string& textFile) {
  ScratchDatabase empty(kTmpfs);
  sqlite::Database second(sqlite::LoadApi(SqliteLibraryPath()), empty.Path(), 600'000);
  sqlite::Statement post = second.Prepare(
      "insert into Items (pkey, itm_Fk_Subj, itm_HebrSign, itm_PhoneticSign) values (?, 0, ?, "
      "'x')");
  StartedProcess collect({kConverter, "--collect", "--db", empty.Path(), textFile});
  double longest = 0;
  for (int n = 0; !collect.Ended(); ++n) {
    longest = std::max(longest, Seconds([&] {
                         second.Exec("begin immediate");
                         post.Reset();
                         post.BindText(1, "second program " + std::to_string(n));
                         post.BindText(2, "post " + std::to_string(n));
                         post.Step();
                         second.Exec("commit");
                       }));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return longest;
}

void PostsWhileCollecting(const std::string& textFile) {
  std::vector<double> waits;
  for (int round = 0; round < 3; ++round) waits.push_back(LongestPostWhileCollecting(textFile));
  std::printf("longest wait of a single-row post during a collect, median of 3: %.3f s\n",
              Median(waits));
  ReportRatio(
      "longest wait (s) of a second program's post while --collect of Bible-sized text runs",
      Median(waits), 0.25);
}

}  // namespace

int main() {
  try {
    ScratchDatabase filled(kTmpfs);
    const std::string text = BibleSizedTextWithBibleSigns();
    const long signs = long(FillSignsOf(filled.Path(), text, "ab"));
    const std::string textFile = filled.Folder() + "/bible.txt";
    Write(textFile, text);
    CollectAgainstConvert(textFile, filled.Path(), signs);
    PostsWhileCollecting(textFile);
    ImportLargeAgainstSmall(filled.Folder());
    ImportAgainstOneTransaction(filled.Folder());
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "table_bench: %s\n", error.what());
    return 1;
  }
}
