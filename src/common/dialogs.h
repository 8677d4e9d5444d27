#pragma once
// Everything the program asks or tells the user goes through this interface,
// so the layers below the windows never open a dialog themselves and tests
// can answer the questions and read back every text shown.
#include <optional>
#include <string>

// The program's message for a failure, with the reason of the failure on
// a line of its own below it (CR LF between them); the text alone when there
// is no reason.
std::string WithReason(const std::string& text, const std::string& reason);

class UserDialogs {
 public:
  virtual ~UserDialogs() = default;
  // A modal message box with an OK button.
  virtual void ShowMessage(const std::string& text) = 0;
  // A Yes/No confirmation; true only for Yes (closing the dialog is No).
  virtual bool AskYesNo(const std::string& caption, const std::string& text) = 0;
  // A file-open dialog, opened in `folder` when that is not empty; nullopt
  // when cancelled.
  virtual std::optional<std::string> ChooseFileToOpen(const std::string& folder) = 0;
  // A file-save dialog proposing `suggestedName` (a name, or a path whose
  // folder it opens in); nullopt when cancelled.
  virtual std::optional<std::string> ChooseFileToSave(const std::string& suggestedName) = 0;
  // A folder dialog, opened at `presetFileName` when that is not empty;
  // nullopt when cancelled.
  virtual std::optional<std::string> ChooseFolder(const std::string& presetFileName) = 0;
  // The general error report: an error that ended the action in progress.
  virtual void ShowErrorReport(const std::string& text) = 0;
};

// Dialogs without a screen: every text goes to the standard error stream as
// one line after `prefix`, questions are answered No and choices cancelled.
class ConsoleDialogs final : public UserDialogs {
 public:
  explicit ConsoleDialogs(std::string prefix = {}) : prefix_(std::move(prefix)) {}
  void ShowMessage(const std::string& text) override { Tell(text); }
  bool AskYesNo(const std::string& caption, const std::string& text) override;
  std::optional<std::string> ChooseFileToOpen(const std::string&) override { return std::nullopt; }
  std::optional<std::string> ChooseFileToSave(const std::string&) override { return std::nullopt; }
  std::optional<std::string> ChooseFolder(const std::string&) override { return std::nullopt; }
  void ShowErrorReport(const std::string& text) override { Tell(text); }

  // While set, texts are remembered but not printed.
  bool quiet = false;
  // The first text shown, printed or not.
  std::optional<std::string> first;

 private:
  void Tell(const std::string& text);
  std::string prefix_;
};

// The dialogs of the run's installed context (common/app_context.h), for the
// code too deep to be handed the context. Until a program installs its own,
// a ConsoleDialogs without prefix.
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
