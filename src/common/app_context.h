#pragma once
// The environment one run of a program works in, handed down from its main
// as LevelDB hands its Env: where its files are, the file system and the
// dialogs it goes through, and the clock that stamps its keys.
//
// Each program's main makes its context at a named point, installs it and
// hands it to start-up, which hands it to the data module; a test makes one
// of its own (a file system that fails where it wants, dialogs that answer
// from a script) and hands that in. The program's historical names stay as
// thin views of it: the q... path globals (common/globals.h) are the fields
// of ProcessPaths(), the paths of the program's context, and Files() and
// Dialogs() show the installed context's file system and dialogs to the
// code too deep to be handed it.
//
// A context refers to its parts and owns none of them: they outlive it and
// whatever it was handed to. Nothing here fails.
#include <functional>
#include <string>

#include "common/dialogs.h"
#include "platform/file_system.h"
#include "platform/local_clock.h"

struct AppPaths {
  std::string exeDir;        // the programs' folder: the SQLite library, the empty database
  std::string appDataDir;    // qPathToAppDataDir: the data folder
  std::string iniDir;        // qPathToIniDir: the settings file's folder
  std::string dataBaseFile;  // qPathToDataBaseFile: the database of the run; empty for none
  std::string dataBaseDir;   // qPathToDataBaseDir
  std::string repoDir;       // qPathToRepoDir: the user's files
};

struct AppContext {
  AppPaths& paths;
  platform::FileSystem& files;
  UserDialogs& dialogs;
  std::function<platform::LocalDateTime()> clock = platform::Now;
};

// The paths of the program's own run, which the q... globals name.
AppPaths& ProcessPaths();

// A program's context: ProcessPaths() with the programs' folder filled in,
// `dialogs`, `files` and the wall clock.
AppContext ProgramContext(UserDialogs& dialogs,
                          platform::FileSystem& files = platform::RealFiles());

// Makes `context` the process's while it lives: Files() is its file system
// and Dialogs() its dialogs.
class InstalledContext {
 public:
  explicit InstalledContext(const AppContext& context)
      : files_(context.files), dialogs_(context.dialogs) {}

 private:
  platform::ScopedFileSystem files_;
  ScopedDialogs dialogs_;
};
