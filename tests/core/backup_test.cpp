/*
 * Exercises numbered backups of a database file and the restoring of a backup. Each test works on
 * a fresh copy of the template database in its own temporary directory, with a backups folder
 * beside it. The cases check how backups and set-aside files are numbered, and that a missing
 * folder is reported rather than created. They also check that an unusable or missing backup
 * leaves the active file untouched, and that rigged file failures during a restore leave the
 * user's file as it was.
 */
#include "data/backup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/database_fixture.h"
#include "support/system_reason.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class Backups : public ::testing::Test {
 protected:
  // The backups folder exists up front, and the copied template is the database each test backs up
  // and restores.
  Backups() {
    fs::create_directories(FsPath(dir_ / "backups"));
    EXPECT_TRUE(platform::RealFiles().CopyFileOverwrite(TemplateDatabase(), Db()));
  }
  std::string Db() const { return dir_ / "dbLorvanta.db"; }
  std::string Backup(int n) const {
    return dir_ / ("backups/dbLorvanta-Ver-" + std::to_string(n) + ".db");
  }
  RestoreResult Restore(const std::string& backup) {
    return RestoreLastBackup(Db(), backup, SqliteLibrary());
  }

  TempDir dir_;
};

TEST_F(Backups, NumberedBackupsTakeTheLowestFreeNumber) {
  for (int n = 1; n <= 3; ++n) {
    const BackupResult backup = MakeNumberedBackup(Db(), dir_ / "backups");
    EXPECT_TRUE(backup.done) << backup.reason;
    EXPECT_EQ(backup.path, Backup(n));
  }
  // Removing backup 2 leaves a gap, and the next backup fills it before any number above 3 is
  // used.
  fs::remove(FsPath(Backup(2)));
  EXPECT_EQ(MakeNumberedBackup(Db(), dir_ / "backups").path, Backup(2));
  EXPECT_EQ(ReadFile(Backup(2)), ReadFile(Db()));
}

TEST_F(Backups, MissingBackupFolderIsNotCreatedAndTheReasonIsKept) {
  const BackupResult backup = MakeNumberedBackup(Db(), dir_ / "gone");
  EXPECT_FALSE(backup.done);
  // The path the backup would have taken is still reported alongside the reason.
  EXPECT_EQ(backup.path, dir_ / "gone/dbLorvanta-Ver-1.db");
  EXPECT_EQ(backup.reason, PathNotFoundReason());
  EXPECT_FALSE(fs::exists(FsPath(dir_ / "gone")));
}

TEST_F(Backups, RestoresSetTheActiveFileAsideUnderFreeNames) {
  ASSERT_TRUE(MakeNumberedBackup(Db(), dir_ / "backups").done);
  const std::string backup = ReadFile(Db());
  SqlProbe(Db()).Exec("insert into Items (_id, itm_HebrSign) values (10, 'changed since')");
  const std::string changed = ReadFile(Db());
  RestoreResult restore = Restore(Backup(1));
  EXPECT_EQ(restore.outcome, RestoreOutcome::Restored) << restore.reason;
  // The first set-aside file carries no number after "Old-", and it keeps the content changed
  // after the backup was made.
  EXPECT_EQ(restore.setAside, dir_ / "dbLorvanta-Old-.db");
  EXPECT_EQ(ReadFile(Db()), backup);
  EXPECT_EQ(ReadFile(dir_ / "dbLorvanta-Old-.db"), changed);
  // Restoring again sets aside the database that the first restore brought back, so the file
  // numbered 2 holds the backup's content.
  restore = Restore(Backup(1));
  EXPECT_EQ(restore.setAside, dir_ / "dbLorvanta-Old-2.db");  // the number 1 is never used
  EXPECT_EQ(ReadFile(dir_ / "dbLorvanta-Old-2.db"), backup);
}

TEST_F(Backups, ABackupThatIsNoUsableDatabaseTouchesNothing) {
  WriteFile(dir_ / "text.db", "this is not a database");
  WriteFile(dir_ / "truncated.db", ReadFile(Db()).substr(0, 1000));
  SqlProbe(dir_ / "other.db").Exec("create table Something (x)");
  // Each unusable backup is paired with the reason reported for it: a text file, a copy cut off
  // after 1000 bytes, and a database without the Items table.
  struct Case {
    std::string backup;
    std::string reason;
  } cases[] = {
      {dir_ / "text.db", "file is not a database"},
      {dir_ / "truncated.db", "database disk image is malformed"},
      {dir_ / "other.db", "it holds no table Items"},
  };
  const std::string before = ReadFile(Db());
  for (const Case& c : cases) {
    const RestoreResult restore = Restore(c.backup);
    EXPECT_EQ(restore.outcome, RestoreOutcome::BackupUnusable) << c.backup;
    EXPECT_EQ(restore.reason, c.reason) << c.backup;
    EXPECT_EQ(ReadFile(Db()), before);
    // A refused backup leaves no set-aside file behind.
    EXPECT_FALSE(fs::exists(FsPath(restore.setAside)));
  }
  EXPECT_EQ(Restore(dir_ / "missing.db").outcome, RestoreOutcome::BackupMissing);
  EXPECT_EQ(ReadFile(Db()), before);
}

TEST_F(Backups, FailedCopyPutsTheDatabaseBackAndFailedRenameTouchesNothing) {
  ASSERT_TRUE(MakeNumberedBackup(Db(), dir_ / "backups").done);
  WriteFile(Db(), "the user's latest work");
  RiggedFiles files;
  const platform::ScopedFileSystem installed(files);  // as the window's restore sees it
  // Failing the backup path makes the copy fail; the result shows the user's content back in place
  // and no set-aside file left over.
  files.failing.insert(Backup(1));
  RestoreResult restore = Restore(Backup(1));
  EXPECT_EQ(restore.outcome, RestoreOutcome::CopyFailed);
  EXPECT_EQ(restore.reason, kRiggedFailure);
  EXPECT_EQ(ReadFile(Db()), "the user's latest work");
  EXPECT_FALSE(fs::exists(FsPath(restore.setAside)));

  // Failing the database path instead makes setting it aside fail, so the database keeps the
  // user's content.
  files.failing = {Db()};
  restore = Restore(Backup(1));
  EXPECT_EQ(restore.outcome, RestoreOutcome::RenameFailed);
  EXPECT_EQ(restore.reason, kRiggedFailure);
  EXPECT_EQ(ReadFile(Db()), "the user's latest work");
}

}  // namespace
