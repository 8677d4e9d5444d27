// lorvanta-convert through the table's context rules against sign by sign,
// process to process, on Genesis repeated to the whole Bible's size, the
// table filled from the SBL academic scheme with the rules that ship with
// it: CPU time (user + system) of the two, timed alternately in one run,
// and the peak memory with rules on eight times that input against once.
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "bench_support.h"
#include "platform/environment.h"
#include "sqlite/database.h"
#include "whole_program.h"

namespace {

constexpr int kRounds = 11;
constexpr int kPeakRounds = 3;

const std::string kConverter = platform::ExecutableDir() + "lorvanta-convert";

void WriteCopies(const std::string& path, const std::string& text, int copies) {
  std::ofstream out(path, std::ios::binary);
  for (int i = 0; i < copies; ++i) out << text;
  if (!out.flush()) throw std::runtime_error("cannot write " + path);
}

long StoredRules(const std::string& db) {
  sqlite::Database connection(sqlite::LoadApi(SqliteLibraryPath()), db, 1000);
  sqlite::Statement count =
      connection.Prepare("select count(*) from TheSettings where stng_Nm = 'ContextRules'");
  count.Step();
  return long(count.ColumnInteger(0));
}

// Genesis collected and filled from the academic scheme, which stores its rules.
void FillFromScheme(const ScratchDatabase& db, const std::string& genesis) {
  RunProcess({kConverter, "--db", db.Path(), "--collect", "--fill", "sbl-academic", genesis});
  if (StoredRules(db.Path()) != 1)
    throw std::runtime_error("the scheme sbl-academic stored no context rules");
}

}  // namespace

int main() {
  try {
    ScratchDatabase ruled, plain;
    const std::string genesis = ruled.Folder() + "/genesis.txt";
    const std::string bible = ruled.Folder() + "/bible.txt";
    const std::string bible8 = ruled.Folder() + "/bible8.txt";
    WriteCopies(genesis, GenesisText(), 1);
    const std::string text = BibleSizedText();
    WriteCopies(bible, text, 1);
    WriteCopies(bible8, text, 8);
    FillFromScheme(ruled, genesis);
    FillFromScheme(plain, genesis);
    RunProcess({kConverter, "--db", plain.Path(), "--rules", "off"});

    const std::vector<std::string> withRules = {kConverter, "--db", ruled.Path(), bible};
    const std::vector<std::string> signBySign = {kConverter, "--db", plain.Path(), bible};
    RunProcess(withRules);  // warm the caches for both
    RunProcess(signBySign);
    const auto [ruledCpu, plainCpu] = Alternate(
        kRounds, [&] { return RunProcess(withRules).cpu; },
        [&] { return RunProcess(signBySign).cpu; });
    std::vector<double> peaks, peaks8;
    for (int round = 0; round < kPeakRounds; ++round) {
      peaks.push_back(double(PeakKiB(withRules)));
      peaks8.push_back(double(PeakKiB({kConverter, "--db", ruled.Path(), bible8})));
    }
    std::printf(
        "input: %zu bytes; convert, median of %d: with rules %.4f s CPU, sign by sign %.4f s CPU; "
        "peak RSS with rules %.0f KiB, on x8 %.0f KiB\n",
        text.size(), kRounds, ruledCpu, plainCpu, Median(peaks), Median(peaks8));
    ReportRatio("whole-Bible convert, CPU time, with the SBL academic rules / sign by sign",
                ruledCpu / plainCpu, 1.5);
    ReportRatio("peak RSS of lorvanta-convert with context rules, Bible x8 / Bible",
                Median(peaks8) / Median(peaks), 1.2);
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "rules_bench: %s\n", error.what());
    return 1;
  }
}
