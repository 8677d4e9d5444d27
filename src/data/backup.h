#pragma once
// Numbered backups of the database file and the putting back of the last
// one. Both work on files only: they neither need nor touch an open
// connection, so they work without a data module. Nothing the user stored
// is removed before its replacement is in place.
#include <optional>
#include <string>

#include "platform/program_text.h"

inline const std::string kNoBackupFolder =
    LV_TEXT("data", "No backup folder is set: choose one first");
inline const std::string kBackupFolderNotFull =
    LV_TEXT("data", "The backup folder is not a full path: ");

struct BackupResult {
  bool done = false;
  std::string path;    // the backup written, or the name it was to get
  std::string reason;  // why it failed; empty when done
};

// Copies `dataBase` into `backupDir` under the lowest free name
// "<name>-Ver-<N><extension>", N counting from 1. An empty or relative
// `backupDir` is refused with its reason and nothing is written: it would
// put the backup in the root or wherever the program happened to start.
BackupResult MakeNumberedBackup(const std::string& dataBase, const std::string& backupDir);

enum class RestoreOutcome {
  Restored,
  BackupMissing,   // no file at the last backup's path; nothing touched
  BackupUnusable,  // not an SQLite database holding Items; nothing touched
  RenameFailed,    // the active file could not be set aside; it stays
  CopyFailed,      // the copy failed; the set-aside file was renamed back
};

struct RestoreResult {
  RestoreOutcome outcome = RestoreOutcome::Restored;
  std::string setAside;  // where the active file went (or was to go)
  std::string reason;    // why it did not work
};

// The name a restore would set `dataBase` aside under now: the first free
// one of "<name>-Old-<extension>", then "<name>-Old-2<extension>" and on.
std::string FreeSetAsideName(const std::string& dataBase);

// Sets `dataBase` aside under FreeSetAsideName, and copies `lastBackup` in its
// place, once `lastBackup` proved to be a database (read through the SQLite
// library at `sqliteLibrary`).
RestoreResult RestoreLastBackup(const std::string& dataBase, const std::string& lastBackup,
                                const std::string& sqliteLibrary);

// Why `path` is not an SQLite database that holds the table Items, opened
// read-only and checked; nullopt when it is one.
std::optional<std::string> UnusableDatabaseReason(const std::string& path,
                                                  const std::string& sqliteLibrary);
