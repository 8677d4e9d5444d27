#pragma once
// Everything the program asks or tells the user goes through this interface,
// so the layers below the windows never open a dialog themselves and tests
// can answer the questions and read back every text shown.
#include <optional>
#include <string>

class UserDialogs {
 public:
  virtual ~UserDialogs() = default;
  // A modal message box with an OK button.
  virtual void ShowMessage(const std::string& text) = 0;
  // A Yes/No confirmation; true only for Yes (closing the dialog is No).
  virtual bool AskYesNo(const std::string& caption, const std::string& text) = 0;
  // A file-open dialog; nullopt when cancelled.
  virtual std::optional<std::string> ChooseFileToOpen() = 0;
  // A folder dialog, opened at `presetFileName` when that is not empty;
  // nullopt when cancelled.
  virtual std::optional<std::string> ChooseFolder(const std::string& presetFileName) = 0;
  // The general error report: an error that ended the action in progress.
  virtual void ShowErrorReport(const std::string& text) = 0;
};

// The dialogs in use. Until a window toolkit installs its own, texts go to
// the standard error stream, questions are answered No and choices cancelled.
UserDialogs& Dialogs();

// Installs `dialogs` for its lifetime.
class ScopedDialogs {
 public:
  explicit ScopedDialogs(UserDialogs& dialogs);
  ~ScopedDialogs();
  ScopedDialogs(const ScopedDialogs&) = delete;
  ScopedDialogs& operator=(const ScopedDialogs&) = delete;

 private:
  UserDialogs* previous_;
};
