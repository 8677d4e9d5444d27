#include "bench_support.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "common/globals.h"
#include "common/text_codec.h"
#include "data/datamodule.h"
#include "engine/transliteration.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "sqlite/database.h"

ScratchDatabase::ScratchDatabase() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lorvanta-bench-XXXXXX").string();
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

struct SignCollector : engine::SignTable {
  std::set<std::u16string> signs;
  std::u16string getphonetic(const std::u16string&) override { return u"#"; }
  void InsertInTable(const std::u16string& sign) override { signs.insert(sign); }
};

}  // namespace

void FillGenesisSigns(const std::string& dbPath, const std::string& rendering) {
  SignCollector collector;
  engine::doOmzetten(Utf8ToUtf16(GenesisText()), engine::bewerk::input, collector);
  sqlite::Database db(sqlite::LoadApi(SqliteLibraryPath()), dbPath, 1000);
  db.Exec("begin");
  sqlite::Statement insert = db.Prepare(
      "insert into Items (_id, pkey, itm_Fk_Subj, itm_HebrSign, itm_PhoneticSign) values (?, ?, 0, "
      "?, ?)");
  int id = 0;
  for (const std::u16string& sign : collector.signs) {
    id += 10;
    insert.Reset();
    insert.BindInteger(1, id);
    insert.BindText(2, "2026-12-15 10:00:00:" + std::to_string(id));
    insert.BindText(3, Utf16ToUtf8(sign));
    insert.BindText(4, rendering);
    insert.Step();
  }
  sqlite::Statement counter =
      db.Prepare("insert into SleutelWaarden (LtsteWrde, NmTabel) values (?, 'SQLQryItems')");
  counter.BindInteger(1, id);
  counter.Step();
  db.Exec("commit");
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
