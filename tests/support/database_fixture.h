#pragma once
// Fixtures on a real SQLite file: a fresh copy of the empty database that
// ships beside the executables, a second connection that reads the file as
// another program would, and a data module on the copy.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/datamodule.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"
#include "support/test_context.h"

// The empty database beside the test executable.
std::string TemplateDatabase();
// The SQLite library beside the test executable.
std::string SqliteLibrary();
// Genesis from the sample corpus: real pointed text for whole-program runs.
inline const std::string kGenesis = std::string(LORVANTA_CORPUS_DIR) + "/genesis.txt";

// Reads a database file through its own connection.
class SqlProbe {
 public:
  explicit SqlProbe(const std::string& path);
  ~SqlProbe();
  // Every row of `sql`, each value as text ("NULL" for NULL).
  std::vector<std::vector<std::string>> Rows(const std::string& sql);
  // The single value of `sql`.
  std::string Value(const std::string& sql);
  void Exec(const std::string& sql);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Puts `signs` into Items as rows 10, 20, ..., each with a key of its own.
void InsertSigns(const std::string& dbPath, const std::vector<std::string>& signs);
// The signs Items holds, in row order.
std::vector<std::string> StoredSigns(const std::string& dbPath);

class DataModuleTest : public ::testing::Test {
 protected:
  DataModuleTest();
  ~DataModuleTest() override;

  // Creates the data module on the copy, in the test's context, and opens its tables.
  TDatModMain& Module();
  // Destroys the module, as at the end of a run.
  void EndRun() { module_.reset(); }
  std::string DbPath() const { return dir_ / "dbLorvanta.db"; }
  SqlProbe Probe() const { return SqlProbe(DbPath()); }

  TempDir dir_;
  ScriptedDialogs dialogs_;
  TestContext context_{dialogs_};
  std::unique_ptr<TDatModMain> module_;
};
