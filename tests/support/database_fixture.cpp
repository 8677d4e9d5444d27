#include "support/database_fixture.h"

#include "data/data_folder.h"
#include "data/datamodule.h"
#include "platform/environment.h"
#include "platform/file_system.h"
#include "sqlite/database.h"

std::string TemplateDatabase() {
  return TemplateDataBaseFile(platform::ExecutableDir());
}

std::string SqliteLibrary() {
  return SqliteLibraryIn(platform::ExecutableDir());
}

struct SqlProbe::Impl {
  sqlite::Database db;
};

SqlProbe::SqlProbe(const std::string& path)
    : impl_(new Impl{sqlite::Database(sqlite::LoadApi(SqliteLibrary()), path, 3000)}) {
#ifdef _WIN32
  // The program keeps its journal open between commits. Windows lets no one
  // delete a file that is open, so a writer that deletes its journal at
  // commit, as SQLite does by default, fails there with "disk I/O error".
  impl_->db.Exec("pragma journal_mode = persist");
#endif
}

SqlProbe::~SqlProbe() = default;

std::vector<std::vector<std::string>> SqlProbe::Rows(const std::string& sql) {
  sqlite::Statement statement = impl_->db.Prepare(sql);
  std::vector<std::vector<std::string>> rows;
  while (statement.Step()) {
    std::vector<std::string> row;
    row.reserve(size_t(statement.ColumnCount()));
    for (int c = 0; c < statement.ColumnCount(); ++c)
      row.push_back(statement.ColumnType(c) == SQLITE_NULL ? "NULL" : statement.ColumnText(c));
    rows.push_back(row);
  }
  return rows;
}

std::string SqlProbe::Value(const std::string& sql) {
  const auto rows = Rows(sql);
  return rows.empty() || rows[0].empty() ? "<no row>" : rows[0][0];
}

void SqlProbe::Exec(const std::string& sql) {
  impl_->db.Exec(sql);
}

DataModuleTest::DataModuleTest() {
  EXPECT_TRUE(platform::RealFiles().CopyFileOverwrite(TemplateDatabase(), DbPath()));
}

DataModuleTest::~DataModuleTest() {
  module_.reset();
}

TDatModMain& DataModuleTest::Module() {
  if (!module_) {
    module_ = std::make_unique<TDatModMain>(DbPath(), context_);
    module_->InitTables();
  }
  return *module_;
}

void InsertSigns(const std::string& dbPath, const std::vector<std::string>& signs) {
  SqlProbe db(dbPath);
  for (size_t i = 0; i < signs.size(); ++i)
    db.Exec("insert into Items (_id, pkey, itm_HebrSign) values (" + std::to_string((i + 1) * 10) +
            ", 'k" + std::to_string(i) + "', '" + signs[i] + "')");
}

std::vector<std::string> StoredSigns(const std::string& dbPath) {
  std::vector<std::string> signs;
  for (const auto& row : SqlProbe(dbPath).Rows("select itm_HebrSign from Items order by _id"))
    signs.push_back(row[0]);
  return signs;
}
