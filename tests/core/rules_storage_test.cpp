// The context rules a table carries, stored through the data module in a
// real SQLite file: replaced, removed, refused when the module may not
// write, seen by another program's connection, and carried by a backup and
// its restore.
#include <gtest/gtest.h>

#include "common/ZL_Conversie.h"
#include "data/backup.h"
#include "data/stored_rules.h"
#include "platform/file_system.h"
#include "sqlite/database.h"
#include "support/database_fixture.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// StoredRows reads every settings row in _id order, so an extra or doubled row would show. Read
// goes through the module as the program does.
class RulesStorage : public DataModuleTest {
 protected:
  Rows StoredRows() {
    return Probe().Rows("select stng_Nm, stng_TextVal, stng_MemoVal from TheSettings order by _id");
  }
  std::optional<StoredRules> Read() { return ReadStoredRules(Module()); }
};

TEST_F(RulesStorage, RulesAreStoredInPlaceOfTheTablesAndRemoved) {
  EXPECT_FALSE(Read());
  // The second store replaces the first, leaving one ContextRules row that holds the later source
  // and text.
  StoreRules(Module(), {"sbl-academic", "when ב then double\n"});
  StoreRules(Module(), {"/home/u/mine.rules", "# mine\nwhen ג then double\n"});
  EXPECT_EQ(StoredRows(),
            (Rows{{"ContextRules", "/home/u/mine.rules", "# mine\nwhen ג then double\n"}}));
  const std::optional<StoredRules> read = Read();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->source, "/home/u/mine.rules");
  EXPECT_EQ(read->text, "# mine\nwhen ג then double\n");

  // The result tells whether a row was removed, so a second call returns false.
  EXPECT_TRUE(RemoveStoredRules(Module()));
  EXPECT_EQ(StoredRows(), Rows{});
  EXPECT_FALSE(RemoveStoredRules(Module()));
  EXPECT_FALSE(Read());
}

TEST_F(RulesStorage, RulesAnotherProgramStoredMeanwhileAreReplacedNotDoubled) {
  // Module() is called first so that it has read the settings before the insert made through the
  // other connection. StoreRules must then replace row 900 instead of adding a second row.
  Module();  // the settings as this program read them: none
  Probe().Exec(
      "insert into TheSettings (_id, stng_Nm, stng_TextVal, stng_MemoVal) "
      "values (900, 'ContextRules', 'other', 'when ב then single')");
  StoreRules(Module(), {"mine", "when ב then double"});
  EXPECT_EQ(StoredRows(), (Rows{{"ContextRules", "mine", "when ב then double"}}));

  Probe().Exec("delete from TheSettings");
  EXPECT_FALSE(RemoveStoredRules(Module()));  // nothing left to remove
}

TEST_F(RulesStorage, AModuleThatMayNotWriteStoresNothingAndSaysWhy) {
  // After RefuseWrites, StoreRules throws an AppError carrying the reason given and writes no row.
  Module().RefuseWrites("the file was restored meanwhile");
  try {
    StoreRules(Module(), {"mine", "when ב then double"});
    FAIL() << "stored through a module that may not write";
  } catch (const AppError& error) {
    EXPECT_EQ(std::string(error.what()), "the file was restored meanwhile");
  }
  EXPECT_EQ(StoredRows(), Rows{});
}

TEST_F(RulesStorage, ABackupAndItsRestoreCarryTheRules) {
  StoreRules(Module(), {"sbl-academic", "when ב then double\n"});
  // EndRun is called before the file is backed up, and again before the restore puts that backup
  // over the later rules.
  EndRun();
  const std::string backups = dir_ / "backups";
  ASSERT_TRUE(platform::RealFiles().CreateDirectories(backups));
  const BackupResult backup = MakeNumberedBackup(DbPath(), backups);
  ASSERT_TRUE(backup.done) << backup.reason;

  StoreRules(Module(), {"other", "when ג then double\n"});
  EndRun();
  const RestoreResult restore = RestoreLastBackup(DbPath(), backup.path, SqliteLibrary());
  ASSERT_EQ(restore.outcome, RestoreOutcome::Restored) << restore.reason;
  // The restore brings back the first rules in place of the ones stored after the backup.
  EXPECT_EQ(StoredRows(), (Rows{{"ContextRules", "sbl-academic", "when ב then double\n"}}));
}

}  // namespace
