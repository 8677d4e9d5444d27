#include "bench_support.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <stdexcept>

#include "common/globals.h"
#include "common/text_codec.h"
#include "data/datamodule.h"
#include "engine/sign_walk.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "sqlite/database.h"

ScratchDatabase::ScratchDatabase(const std::string& under) {
  const std::filesystem::path base =
      under.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(under);
  std::string pattern = (base / "lorvanta-bench-XXXXXX").string();
  folder_ = mkdtemp(pattern.data());
  path_ = folder_ + "/dbLorvanta.db";
  const std::string empty = platform::ExecutableDir() + "DataBases/dbLorvanta.db";
  if (!platform::RealFiles().CopyFileOverwrite(empty, path_))
    throw std::runtime_error("cannot copy " + empty);
}

ScratchDatabase::~ScratchDatabase() {
  std::filesystem::remove_all(folder_);
}

std::string SqliteLibraryPath() {
  return SqliteLibraryIn(platform::ExecutableDir());
}

std::string GenesisText() {
  return platform::ReadWholeFile(std::string(LORVANTA_CORPUS_DIR) + "/genesis.txt");
}

namespace {

struct SignCollector {
  static constexpr bool kKeepsSkips = false;
  std::set<std::u16string> signs;
  void Sign(std::u16string_view sign) { signs.emplace(sign); }
};

std::set<std::u16string> DistinctSigns(const std::string& text) {
  SignCollector collector;
  engine::SignWalk<engine::Utf16Units, SignCollector> walk(collector);
  walk.Feed(Utf8ToUtf16(text));
  walk.Finish();
  return std::move(collector.signs);
}

// Rows 10, 20, ... with keys as the program gives them, and the counter
// standing at the last.
void FillRows(const std::string& dbPath, size_t rows,
              const std::function<std::string(size_t)>& sign, const std::string& rendering) {
  sqlite::Database db(sqlite::LoadApi(SqliteLibraryPath()), dbPath, 1000);
  db.Exec("begin");
  sqlite::Statement insert = db.Prepare(
      "insert into Items (_id, pkey, itm_Fk_Subj, itm_HebrSign, itm_PhoneticSign) values (?, ?, 0, "
      "?, ?)");
  std::int64_t id = 0;
  for (size_t row = 0; row < rows; ++row) {
    id += 10;
    insert.Reset();
    insert.BindInteger(1, id);
    insert.BindText(2, "2026-12-15 10:00:00:" + std::to_string(id));
    insert.BindText(3, sign(row));
    insert.BindText(4, rendering);
    insert.Step();
  }
  sqlite::Statement counter =
      db.Prepare("insert into SleutelWaarden (LtsteWrde, NmTabel) values (?, 'SQLQryItems')");
  counter.BindInteger(1, id);
  counter.Step();
  db.Exec("commit");
}

}  // namespace

size_t FillSignsOf(const std::string& dbPath, const std::string& text,
                   const std::string& rendering) {
  const std::set<std::u16string> signs = DistinctSigns(text);
  const std::vector<std::u16string> ordered(signs.begin(), signs.end());
  FillRows(
      dbPath, ordered.size(), [&](size_t row) { return Utf16ToUtf8(ordered[row]); }, rendering);
  return ordered.size();
}

void FillGenesisSigns(const std::string& dbPath, const std::string& rendering) {
  FillSignsOf(dbPath, GenesisText(), rendering);
}

std::string GeneratedSign(size_t n) {
  // The points and accents that stay part of a sign, 51 of them.
  static const std::vector<char16_t> marks = [] {
    std::vector<char16_t> all;
    for (char16_t mark = 0x0591; mark <= 0x05BD; ++mark) all.push_back(mark);
    for (char16_t mark : {0x05BF, 0x05C1, 0x05C2, 0x05C4, 0x05C5, 0x05C7}) all.push_back(mark);
    return all;
  }();
  constexpr size_t kLetters = 0x05EA - 0x05D0 + 1;
  std::u16string sign(1, char16_t(0x05D0 + n % kLetters));
  for (size_t rest = n / kLetters, i = 0; i < 3; ++i, rest /= marks.size())
    sign += marks[rest % marks.size()];
  return Utf16ToUtf8(sign);
}

void FillGeneratedSigns(const std::string& dbPath, size_t rows) {
  FillRows(dbPath, rows, GeneratedSign, "ab");
}

void WriteTableFile(const std::string& path, size_t rows, size_t skip) {
  std::string text = "sign\trendering\ttitle\tnotes\tfile path\tsubject key\n";
  for (size_t row = skip; row < skip + rows; ++row)
    text += GeneratedSign(row) + "\tab\t\\N\t\\N\t\\N\t0\n";
  std::ofstream out(path, std::ios::binary);
  if (!(out << text).flush()) throw std::runtime_error("cannot write " + path);
}

std::string BibleSizedText() {
  constexpr size_t kBibleUnits = 2'800'000;
  const std::string genesis = GenesisText();
  std::string bible;
  size_t units = 0;
  for (;;) {
    for (size_t start = 0, end; start < genesis.size(); start = end) {
      end = std::min(genesis.find('\n', start), genesis.size() - 1) + 1;
      const std::string_view line(genesis.data() + start, end - start);
      bible += line;
      units += Utf8ToUtf16(line).size();
      if (units >= kBibleUnits) return bible;
    }
  }
}

std::string BibleSizedTextWithBibleSigns() {
  const std::set<std::u16string> genesis = DistinctSigns(GenesisText());
  // Two marks on a letter, skipping the signs Genesis holds as the engine cuts them.
  std::vector<std::string> extra;
  std::set<std::u16string> seen = genesis;
  for (size_t n = 0; genesis.size() + extra.size() < kBibleDistinctSigns; ++n) {
    const std::string candidate = GeneratedSign(n * 7 + 3);
    const std::set<std::u16string> cut = DistinctSigns(candidate);
    if (cut.size() == 1 && seen.insert(*cut.begin()).second) extra.push_back(candidate);
  }
  const std::string bible = BibleSizedText();
  std::string varied;
  varied.reserve(bible.size() + extra.size() * 12);
  size_t next = 0;
  for (size_t start = 0, end; start < bible.size(); start = end) {
    end = std::min(bible.find('\n', start), bible.size() - 1) + 1;
    std::string_view line(bible.data() + start, end - start);
    const bool endsLine = line.back() == '\n';
    if (endsLine) line.remove_suffix(1);
    varied += line;
    if (start > 0 && next < extra.size()) varied += ' ' + extra[next++];
    if (endsLine) varied += '\n';
  }
  if (DistinctSigns(varied).size() != kBibleDistinctSigns)
    throw std::runtime_error("the varied text does not hold the Bible's number of signs");
  return varied;
}
