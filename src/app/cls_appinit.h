#pragma once
// The two start-up stages. InitializeApp runs before any window exists: it
// works out the data locations into the run's context, creates missing
// folders, opens the settings file, decides which database this run uses and
// offers the first-run copy of the empty database. Start-up never ends the
// program: every problem is reported through the context's dialogs and
// start-up goes on.
#include <optional>
#include <string>

#include "common/app_context.h"
#include "platform/program_text.h"

// Shown when something needs the database and there is none.
inline const std::string cns_Msg_NotConnected =
    LV_TEXT("startup", "Warning: Application is not connected to a database");
// The message in the user's language.
inline const std::string& NotConnectedText() {
  return TranslatedText("startup", cns_Msg_NotConnected);
}

// What the second stage needs of the main window: its caption, the text of
// its status bar, and the way to the database maintenance window.
class TMainFormAccess {
 public:
  virtual ~TMainFormAccess() = default;
  virtual void SetCaption(const std::string& aCaption) = 0;
  virtual void SetStatusText(const std::string& aText) = 0;
  virtual void ShowDataBaseForm() = 0;
};

class TAppInit {
 public:
  // Keeps `context` as the run's (UseContext) and fills in its paths. A
  // settings file that cannot be read is reported, and the run goes on
  // without a database, so that nothing is written where the user's settings
  // might point elsewhere.
  static void InitializeApp(const AppContext& context);
  // Keeps `context` as the run's, for the second stage and the data module it
  // creates; for a caller that sets the paths itself instead of InitializeApp.
  static void UseContext(const AppContext& context);
  // Runs while the main window is created: puts the version in its caption,
  // creates the data module on the run's database, migrates and opens the
  // tables, or sends the user to the maintenance window; whatever fails is
  // reported.
  static void InitializeMainForm(TMainFormAccess& theMainFrm);
  // The end of the run, after the windows are gone: destroys what start-up
  // created, newest first: the data module (its final commit), then the
  // settings object, and lets go of the context.
  static void FinalizeApp();

 private:
  static const AppContext& Context();
  static bool CreateTheDir(const std::string& aDir, const std::string& aWord);
  static void ReadStartupSettings();
  static void ChooseDataBaseFile();
  static void ChooseRepoDir();
  static void OfferFirstRunCopy();

  static std::optional<AppContext> context_;
};
