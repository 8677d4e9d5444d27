#pragma once
// Start-up on a temporary folder as "localappdata", with scripted dialogs and
// the empty-database template taken from a small stand-in file, both handed
// to start-up in the program's context.
#include <gtest/gtest.h>

#include "common/app_context.h"
#include "support/scripted_dialogs.h"
#include "support/temp_dir.h"

// Puts every start-up global back to its value at process start, the
// context start-up keeps too.
void ResetStartupGlobals();

class StartupTest : public ::testing::Test {
 protected:
  StartupTest();
  ~StartupTest() override;

  std::string DataDir() const { return root_ / "Harvelo/Lorvanta"; }
  // Path of `relative` inside the data folder, with the platform's separators.
  std::string InDataDir(const std::string& relative) const {
    return root_ / ("Harvelo/Lorvanta/" + relative);
  }
  std::string IniFile() const { return InDataDir("IniFiles/IniSettings.ini"); }
  std::string DefaultDataBase() const { return InDataDir("DataBases/dbLorvanta.db"); }
  // Runs the first start-up stage as a fresh process would.
  void RunInitializeApp();

  TempDir root_;
  ScopedEnv localAppData_;
  ScriptedDialogs dialogs_;
  RiggedFiles files_;
  AppContext context_ = ProgramContext(dialogs_, files_);
  std::string templateFile_;
};
