/*
 * Records each dialog call as a tagged entry in `shown`, and answers questions and choices by
 * taking the front of the matching answer queue. Messages filters that log back down to the
 * message texts. Answers are used up in order, one per dialog shown. A dialog with an empty queue
 * fails the test without stopping it and returns a default answer.
 */
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

std::vector<std::string> ScriptedDialogs::Messages() const {
  std::vector<std::string> messages;
  const std::string prefix = "message: ";
  // Only entries tagged as messages count, so a question whose text starts with "message: " is not
  // picked up, because it is stored as "question ...". For example, "message: Saved" yields
  // "Saved".
  for (const std::string& entry : shown)
    if (entry.starts_with(prefix)) messages.push_back(entry.substr(prefix.size()));
  return messages;
}

void ScriptedDialogs::ShowMessage(const std::string& text) {
  shown.push_back("message: " + text);
}

namespace {

// The next scripted answer; a dialog the script does not answer fails the
// test and gets `unanswered`.
template <class Answer>
Answer Next(std::deque<Answer>& answers, const std::string& dialog, Answer unanswered = {}) {
  // ADD_FAILURE is non-fatal, so the code under test keeps running with the default: false for a
  // yes/no question, nullopt for a file or folder choice.
  if (answers.empty()) {
    ADD_FAILURE() << "unexpected " << dialog;
    return unanswered;
  }
  Answer answer = answers.front();
  answers.pop_front();
  return answer;
}

}  // namespace

bool ScriptedDialogs::AskYesNo(const std::string& caption, const std::string& text) {
  shown.push_back("question " + caption + ": " + text);
  // The failure names the question by its text; the caption appears only in `shown`.
  return Next(yesNoAnswers, "question: " + text);
}

std::optional<std::string> ScriptedDialogs::ChooseFileToOpen(const std::string& folder) {
  shown.push_back("open file");
  // The folder is recorded even when no answer is scripted for this dialog.
  openedIn.push_back(folder);
  return Next(fileAnswers, "file dialog");
}

std::optional<std::string> ScriptedDialogs::ChooseFileToSave(const std::string& suggestedName) {
  shown.push_back("save file as: " + suggestedName);
  return Next(saveAnswers, "save dialog");
}

std::optional<std::string> ScriptedDialogs::ChooseFolder(const std::string& presetFileName) {
  shown.push_back("folder at: " + presetFileName);
  return Next(folderAnswers, "folder dialog");
}

void ScriptedDialogs::ShowErrorReport(const std::string& text) {
  shown.push_back("error: " + text);
}
