// lorvanta-convert as a user runs it, process to process, on input of the
// whole Hebrew Bible's size with the SBL academic scheme's rendering for
// every sign it composes (so the renderings' combining marks are joined as
// a user's table makes them), each figure paired with its yardstick and the
// two timed alternately in one run:
// - convert against ICU's own Hebrew-Latin transliteration (uconv), by CPU
//   time, on text with as many distinct signs as the Bible (6,410), the
//   table holding them all;
// - peak memory on the Bible eight times over against once;
// - peak memory against uconv's on the same file;
// - collect into the empty template against what a user would do without
//   it: convert the text, which marks every sign the table lacks, and add
//   those signs with SQLite's own shell in one transaction, by CPU time.
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "bench_support.h"
#include "platform/environment.h"
#include "sqlite/database.h"
#include "whole_program.h"

namespace {

constexpr int kConvertRounds = 11;
constexpr int kPeakRounds = 3;
constexpr int kCollectRounds = 5;

const std::string kConverter = platform::ExecutableDir() + "lorvanta-convert";

void WriteCopies(const std::string& path, const std::string& text, int copies) {
  std::ofstream out(path, std::ios::binary);
  for (int i = 0; i < copies; ++i) out << text;
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

long Rows(const std::string& db, const std::string& sql) {
  sqlite::Database connection(sqlite::LoadApi(SqliteLibraryPath()), db, 1000);
  sqlite::Statement count = connection.Prepare(sql);
  count.Step();
  return long(count.ColumnInteger(0));
}

// Gives every row the SBL academic rendering where the scheme composes one;
// the status is 1 when it cannot compose some sign, which keeps its "ab".
void FillFromScheme(const std::string& db) {
  RunProcess({"sh", "-c", "\"$0\" --db \"$1\" --fill sbl-academic --replace; test $? -le 1",
              kConverter, db});
  if (Rows(db, "select count(*) from Items where itm_PhoneticSign <> 'ab'") == 0)
    throw std::runtime_error("the scheme rendered no sign");
}

void ConvertAgainstUconv(const std::string& db, const std::string& bible,
                         const std::string& bible8) {
  const std::vector<std::string> ours = {kConverter, "--db", db, bible};
  const std::vector<std::string> ours8 = {kConverter, "--db", db, bible8};
  const std::vector<std::string> icu = {"uconv", "-x", "Hebrew-Latin", "-o", "/dev/null", bible};
  RunProcess(ours);  // warm the caches for both
  RunProcess(icu);
  std::vector<double> ourWalls, icuWalls, ourCpus, icuCpus;
  for (int round = 0; round < kConvertRounds; ++round) {
    const ProcessTimes mine = RunProcess(ours);
    const ProcessTimes theirs = RunProcess(icu);
    ourWalls.push_back(mine.wall);
    ourCpus.push_back(mine.cpu);
    icuWalls.push_back(theirs.wall);
    icuCpus.push_back(theirs.cpu);
  }
  const double ourTime = Median(ourWalls), icuTime = Median(icuWalls);
  const double ourCpu = Median(ourCpus), icuCpu = Median(icuCpus);
  std::vector<double> ourPeaks, icuPeaks, ourPeaks8;
  for (int round = 0; round < kPeakRounds; ++round) {
    ourPeaks.push_back(double(PeakKiB(ours)));
    ourPeaks8.push_back(double(PeakKiB(ours8)));
    icuPeaks.push_back(double(PeakKiB(icu)));
  }
  std::printf(
      "convert, median of %d: lorvanta-convert %.4f s wall, %.4f s CPU; uconv %.4f s wall, "
      "%.4f s CPU\n",
      kConvertRounds, ourTime, ourCpu, icuTime, icuCpu);
  std::printf(
      "peak RSS, median of %d: lorvanta-convert %.0f KiB, on the Bible x8 %.0f KiB, uconv %.0f "
      "KiB\n",
      kPeakRounds, Median(ourPeaks), Median(ourPeaks8), Median(icuPeaks));
  ReportRatio(
      "whole-Bible convert (6,410 signs), CPU time, lorvanta-convert / uconv -x Hebrew-Latin",
      ourCpu / icuCpu, 0.10);
  ReportRatio("peak RSS of lorvanta-convert, Bible x8 / Bible",
              Median(ourPeaks8) / Median(ourPeaks), 1.2);
  ReportRatio("peak RSS on the Bible, filled table, lorvanta-convert / uconv",
              Median(ourPeaks) / Median(icuPeaks), 2.0);
}

// The shell's script that adds `signs` as new rows in one transaction, as
// a user would write it.
std::string InsertScript(const std::string& folder, const std::string& signsDb) {
  sqlite::Database db(sqlite::LoadApi(SqliteLibraryPath()), signsDb, 1000);
  sqlite::Statement signs = db.Prepare("select itm_HebrSign from Items order by _id");
  std::string script = "begin;\n";
  long id = 0;
  while (signs.Step()) {
    std::string sign;
    for (char c : signs.ColumnText(0)) sign += c == '\'' ? "''" : std::string(1, c);
    id += 10;
    script +=
        "insert into Items (_id, pkey, itm_Fk_Subj, itm_HebrSign, itm_PhoneticSign) values (" +
        std::to_string(id) + ", 'k" + std::to_string(id) + "', 0, '" + sign + "', '%');\n";
  }
  script += "insert into SleutelWaarden (LtsteWrde, NmTabel) values (" + std::to_string(id) +
            ", 'SQLQryItems');\ncommit;\n";
  const std::string path = folder + "/insert.sql";
  WriteCopies(path, script, 1);
  return path;
}

void CollectAgainstConvertAndShell(const std::string& bible, const ScratchDatabase& signs,
                                   long newSigns) {
  const std::string script = InsertScript(signs.Folder(), signs.Path());
  const auto collect = [&] {
    ScratchDatabase empty;
    const double cpu = RunProcess({kConverter, "--collect", "--db", empty.Path(), bible}).cpu;
    if (Rows(empty.Path(), "select count(*) from Items") != newSigns)
      throw std::runtime_error("the collect did not add every sign");
    return cpu;
  };
  const auto convertAndShell = [&] {
    ScratchDatabase empty;
    const double convert = RunProcess({kConverter, "--db", empty.Path(), bible}).cpu;
    const double shell = RunProcess({"sqlite3", empty.Path(), ".read " + script}).cpu;
    if (Rows(empty.Path(), "select count(*) from Items") != newSigns)
      throw std::runtime_error("the shell did not add every sign");
    return convert + shell;
  };
  const auto [collects, others] = Alternate(kCollectRounds, collect, convertAndShell);
  std::printf(
      "collect of %ld new signs, CPU, median of %d: %.3f s; convert, then sqlite3 adding them in "
      "one transaction %.3f s\n",
      newSigns, kCollectRounds, collects, others);
  ReportRatio("collect of the Bible into the empty template / convert + sqlite3 adding its signs",
              collects / others, 1.5);
}

}  // namespace

int main() {
  try {
    ScratchDatabase filled;
    const std::string bible = filled.Folder() + "/bible.txt";
    const std::string bible8 = filled.Folder() + "/bible8.txt";
    const std::string text = BibleSizedTextWithBibleSigns();
    const size_t signs = FillSignsOf(filled.Path(), text, "ab");
    FillFromScheme(filled.Path());
    WriteCopies(bible, text, 1);
    WriteCopies(bible8, text, 8);
    std::printf(
        "input: %zu bytes, Genesis repeated to 2.8 million UTF-16 units, %zu signs, %ld of them "
        "rendered by sbl-academic\n",
        text.size(), signs,
        Rows(filled.Path(), "select count(*) from Items where itm_PhoneticSign <> 'ab'"));
    ConvertAgainstUconv(filled.Path(), bible, bible8);
    ScratchDatabase genesis;
    FillGenesisSigns(genesis.Path(), "ab");
    const std::string genesisBible = genesis.Folder() + "/bible.txt";
    WriteCopies(genesisBible, BibleSizedText(), 1);
    CollectAgainstConvertAndShell(genesisBible, genesis,
                                  Rows(genesis.Path(), "select count(*) from Items"));
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "convert_bench: %s\n", error.what());
    return 1;
  }
}
