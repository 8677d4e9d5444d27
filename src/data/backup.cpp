/*
 * Makes numbered copies of the database file and puts the last backup back in the active file's
 * place, working on files only. MakeNumberedBackup and FreeSetAsideName both pick a name through
 * FirstFreeName, which tries numbered names until one does not exist. RestoreLastBackup runs its
 * steps in a fixed order: check that the backup exists, check it with UnusableDatabaseReason,
 * rename the active file aside, then copy the backup in. It stops at the first step that fails and
 * reports which one it was.
 */
#include "data/backup.h"

#include "common/ZL_Conversie.h"
#include "common/globals.h"
#include "platform/app_error.h"
#include "platform/file_system.h"
#include "platform/program_text.h"
#include "sqlite/database.h"

namespace {

// The first of the numbered names `nameOf` gives that no file has taken.
template <class NameOf>
std::string FirstFreeName(NameOf nameOf) {
  // Trying 1, then 2, 3 and on: if the names for 1 and 2 exist, the loop returns the name for 3.
  std::string candidate = nameOf(1);
  for (int counter = 2; platform::Files().FileExists(candidate); ++counter)
    candidate = nameOf(counter);
  return candidate;
}

}  // namespace

BackupResult MakeNumberedBackup(const std::string& dataBase, const std::string& backupDir) {
  // Both refusals return before any name is chosen, so `path` stays empty and nothing is copied.
  if (backupDir.empty()) return {false, "", TranslatedText("data", kNoBackupFolder)};
  if (!platform::IsFullPath(backupDir))
    return {false, "", TranslatedText("data", kBackupFolderNotFull) + backupDir};
  const std::string basePath = pathCombine(backupDir, ExtractFileName(dataBase));
  BackupResult result;
  // With basePath "dir/db.sqlite", each number n goes through InsertSufixInFilePath with
  // cns_VersionExt followed by n, and the first name that is not taken becomes the target.
  result.path = FirstFreeName(
      [&](int n) { return InsertSufixInFilePath(basePath, cns_VersionExt + std::to_string(n)); });
  const platform::FileResult copy = platform::Files().CopyFileOverwrite(dataBase, result.path);
  // The chosen name is kept in `path` even when the copy fails, so the caller can report it.
  result.done = bool(copy);
  result.reason = copy.Reason();
  return result;
}

std::optional<std::string> UnusableDatabaseReason(const std::string& path,
                                                  const std::string& sqliteLibrary) {
  try {
    sqlite::Database db(sqlite::LoadApi(sqliteLibrary), path, 0, sqlite::OpenMode::ReadOnly);
    sqlite::Statement check = db.Prepare("pragma quick_check");
    // quick_check answers "ok" for a sound file; otherwise only the first row it gives is returned
    // as the reason.
    if (check.Step() && check.ColumnText(0) != "ok") return check.ColumnText(0);
    sqlite::Statement items =
        db.Prepare("select count(*) from sqlite_master where type = 'table' and name = 'Items'");
    if (items.Step() && items.ColumnInteger(0) == 0)
      return Translated("data", "it holds no table Items");
    return std::nullopt;
  } catch (const AppError& error) {
    // Only AppError, raised for example when the library or file cannot be opened, becomes a
    // reason; other exceptions pass to the caller.
    return error.what();
  }
}

// The first set-aside name has no number, the next ones start at 2.
std::string FreeSetAsideName(const std::string& dataBase) {
  return FirstFreeName([&](int n) {
    return InsertSufixInFilePath(dataBase, cns_Old + (n == 1 ? std::string() : std::to_string(n)));
  });
}

RestoreResult RestoreLastBackup(const std::string& dataBase, const std::string& lastBackup,
                                const std::string& sqliteLibrary) {
  RestoreResult result;
  // Chosen before any check so every outcome, including early returns, reports the name the active
  // file went or was to go under.
  result.setAside = FreeSetAsideName(dataBase);
  if (!platform::Files().FileExists(lastBackup)) {
    result.outcome = RestoreOutcome::BackupMissing;
    return result;
  }
  if (const auto unusable = UnusableDatabaseReason(lastBackup, sqliteLibrary)) {
    result.outcome = RestoreOutcome::BackupUnusable;
    result.reason = *unusable;
    return result;
  }
  if (const platform::FileResult rename = platform::Files().RenameFile(dataBase, result.setAside);
      !rename) {
    result.outcome = RestoreOutcome::RenameFailed;
    result.reason = rename.Reason();
    return result;
  }
  if (const platform::FileResult copy = platform::Files().CopyFileOverwrite(lastBackup, dataBase);
      !copy) {
    // Never leave the active path empty: the user's data goes back under its name.
    result.outcome = RestoreOutcome::CopyFailed;
    result.reason = copy.Reason();
    if (const platform::FileResult back = platform::Files().RenameFile(result.setAside, dataBase);
        !back)
      result.reason += Formatted(Translated("data", "; the database is kept as %1 (%2)"),
                                 {result.setAside, back.Reason()});
  }
  return result;
}
