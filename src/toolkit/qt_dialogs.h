#pragma once
// The dialogs as Qt message boxes and file dialogs, parented to the active
// window, or to a window of the program that stays on top when one shows:
// a dialog always opens above every window of the program.
#include "common/dialogs.h"

namespace toolkit {

class QtDialogs final : public UserDialogs {
 public:
  void ShowMessage(const std::string& text) override;
  bool AskYesNo(const std::string& caption, const std::string& text) override;
  std::optional<std::string> ChooseFileToOpen(const std::string& folder) override;
  std::optional<std::string> ChooseFileToSave(const std::string& suggestedName) override;
  std::optional<std::string> ChooseFolder(const std::string& presetFileName) override;
  void ShowErrorReport(const std::string& text) override;
};

}  // namespace toolkit
