#pragma once
// A test double for the dialogs: records every text the user would have
// seen, in order, and answers questions and choices from a script. A question
// that the script does not answer fails the test.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "common/dialogs.h"

class ScriptedDialogs final : public UserDialogs {
 public:
  ScriptedDialogs() : installed_(*this) {}

  // What was shown, one entry per dialog: "message: <text>",
  // "question <caption>: <text>", "error: <text>", "open file",
  // "save file as: <suggested name>", "folder at: <preset>".
  std::vector<std::string> shown;

  // The folder each file-open dialog opened in, in order.
  std::vector<std::string> openedIn;

  std::deque<bool> yesNoAnswers;
  std::deque<std::optional<std::string>> fileAnswers;
  std::deque<std::optional<std::string>> saveAnswers;
  std::deque<std::optional<std::string>> folderAnswers;

  // The texts of the message boxes only, in order.
  std::vector<std::string> Messages() const;

  void ShowMessage(const std::string& text) override;
  bool AskYesNo(const std::string& caption, const std::string& text) override;
  std::optional<std::string> ChooseFileToOpen(const std::string& folder) override;
  std::optional<std::string> ChooseFileToSave(const std::string& suggestedName) override;
  std::optional<std::string> ChooseFolder(const std::string& presetFileName) override;
  void ShowErrorReport(const std::string& text) override;

 private:
  ScopedDialogs installed_;
};
