#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

std::vector<std::string> ScriptedDialogs::Messages() const {
  std::vector<std::string> messages;
  const std::string prefix = "message: ";
  for (const std::string& entry : shown)
    if (entry.starts_with(prefix)) messages.push_back(entry.substr(prefix.size()));
  return messages;
}

void ScriptedDialogs::ShowMessage(const std::string& text) {
  shown.push_back("message: " + text);
}

bool ScriptedDialogs::AskYesNo(const std::string& caption, const std::string& text) {
  shown.push_back("question " + caption + ": " + text);
  if (yesNoAnswers.empty()) {
    ADD_FAILURE() << "unexpected question: " << text;
    return false;
  }
  const bool answer = yesNoAnswers.front();
  yesNoAnswers.pop_front();
  return answer;
}

std::optional<std::string> ScriptedDialogs::ChooseFileToOpen() {
  shown.push_back("open file");
  if (fileAnswers.empty()) {
    ADD_FAILURE() << "unexpected file dialog";
    return std::nullopt;
  }
  auto answer = fileAnswers.front();
  fileAnswers.pop_front();
  return answer;
}

std::optional<std::string> ScriptedDialogs::ChooseFileToSave(const std::string& suggestedName) {
  shown.push_back("save file as: " + suggestedName);
  if (saveAnswers.empty()) {
    ADD_FAILURE() << "unexpected save dialog";
    return std::nullopt;
  }
  auto answer = saveAnswers.front();
  saveAnswers.pop_front();
  return answer;
}

std::optional<std::string> ScriptedDialogs::ChooseFolder(const std::string& presetFileName) {
  shown.push_back("folder at: " + presetFileName);
  if (folderAnswers.empty()) {
    ADD_FAILURE() << "unexpected folder dialog";
    return std::nullopt;
  }
  auto answer = folderAnswers.front();
  folderAnswers.pop_front();
  return answer;
}

void ScriptedDialogs::ShowErrorReport(const std::string& text) {
  shown.push_back("error: " + text);
}
