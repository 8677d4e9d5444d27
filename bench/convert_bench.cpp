// lorvanta-convert as a user runs it, process to process, on input of the
// whole Hebrew Bible's size with a rendering for every sign, each figure
// paired with its yardstick and the two timed alternately in one run:
// - convert against ICU's own Hebrew-Latin transliteration (uconv), by CPU
//   time, on text with as many distinct signs as the Bible (6,410), the
//   table holding them all;
// - peak memory on the Bible eight times over against once;
// - peak memory against uconv's on the same file;
// - collect into the empty template against as many plain single-row
//   commits (two per new sign: its counter, then its row).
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
constexpr int kCollectRounds = 3;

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

// What collecting costs at least: per new sign, its counter and its row,
// each written and committed on its own, as the data module's connection does.
double PlainCommits(long newSigns) {
  ScratchDatabase scratch;
  sqlite::Database db(sqlite::LoadApi(SqliteLibraryPath()), scratch.Path(), 1000);
  db.Exec("pragma journal_mode = persist");
  db.Exec("insert into SleutelWaarden (LtsteWrde, NmTabel) values (0, 'SQLQryItems')");
  sqlite::Statement counter =
      db.Prepare("update SleutelWaarden set LtsteWrde = ? where NmTabel = 'SQLQryItems'");
  sqlite::Statement item = db.Prepare(
      "insert into Items (_id, pkey, itm_Fk_Subj, itm_HebrSign, itm_PhoneticSign) values (?, ?, 0, "
      "?, '%')");
  return Seconds([&] {
    for (long i = 1; i <= newSigns; ++i) {
      db.Exec("begin");
      counter.Reset();
      counter.BindInteger(1, i * 10);
      counter.Step();
      db.Exec("commit");
      db.Exec("begin");
      item.Reset();
      item.BindInteger(1, i * 10);
      item.BindText(2, "2026-12-15 10:00:00:" + std::to_string(i));
      item.BindText(3, "\xD7\x90" + std::to_string(i));
      item.Step();
      db.Exec("commit");
    }
  });
}

void CollectAgainstPlainCommits(const std::string& bible, long newSigns) {
  const auto collect = [&] {
    ScratchDatabase empty;
    const double seconds = TimeProcess({kConverter, "--collect", "--db", empty.Path(), bible});
    if (Rows(empty.Path(), "select count(*) from Items") != newSigns)
      throw std::runtime_error("the collect did not add every sign");
    return seconds;
  };
  const auto [collects, plains] =
      Alternate(kCollectRounds, collect, [&] { return PlainCommits(newSigns); });
  std::printf("collect of %ld new signs, median of %d: %.3f s; %ld plain commits %.3f s\n",
              newSigns, kCollectRounds, collects, 2 * newSigns, plains);
  ReportRatio("collect of the Bible into the empty template / plain commits (2 per new sign)",
              collects / plains, 1.2);
}

}  // namespace

int main() {
  try {
    ScratchDatabase filled;
    const std::string bible = filled.Folder() + "/bible.txt";
    const std::string bible8 = filled.Folder() + "/bible8.txt";
    const std::string text = BibleSizedTextWithBibleSigns();
    const size_t signs = FillSignsOf(filled.Path(), text, "ab");
    WriteCopies(bible, text, 1);
    WriteCopies(bible8, text, 8);
    std::printf("input: %zu bytes, Genesis repeated to 2.8 million UTF-16 units, %zu signs\n",
                text.size(), signs);
    ConvertAgainstUconv(filled.Path(), bible, bible8);
    ScratchDatabase genesis;
    FillGenesisSigns(genesis.Path(), "ab");
    const std::string genesisBible = genesis.Folder() + "/bible.txt";
    WriteCopies(genesisBible, BibleSizedText(), 1);
    CollectAgainstPlainCommits(genesisBible, Rows(genesis.Path(), "select count(*) from Items"));
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "convert_bench: %s\n", error.what());
    return 1;
  }
}
