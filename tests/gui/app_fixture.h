#pragma once
// The program after its first start-up stage on a temporary folder: the
// settings file exists and the empty database was copied into place.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "common/app_context.h"
#include "support/scripted_dialogs.h"
#include "support/startup_fixture.h"
#include "support/temp_dir.h"

// Lets the window handle what the last action queued (paints, posted edits).
inline void Settle() {
  QCoreApplication::processEvents();
}

// Lets a window that has just been shown read the rest of its table, as it
// does in the moment before the user reaches for it.
void SettleUntilRead();

class AppTest : public ::testing::Test {
 protected:
  AppTest();
  ~AppTest() override;

  std::string DataDir() const { return root_ / "Harvelo/Lorvanta"; }
  std::string DbPath() const { return DataDir() + "/DataBases/dbLorvanta.db"; }
  // Starts again as a new process would: first stage, with no question asked.
  void Restart();
  // Creates the data module and opens its tables, as the second stage does.
  void Connect();

  TempDir root_;
  ScopedEnv localAppData_;
  ScriptedDialogs dialogs_;
  RiggedFiles files_;
  // The program's context with the test's dialogs and files, installed as
  // the program's entry point installs its own, for the windows to see.
  AppContext context_ = ProgramContext(dialogs_, files_);
  InstalledContext installed_{context_};
};
