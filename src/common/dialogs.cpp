#include "common/dialogs.h"

#include <cstdio>

namespace {

class ConsoleDialogs final : public UserDialogs {
 public:
  void ShowMessage(const std::string& text) override { Print(text); }
  bool AskYesNo(const std::string&, const std::string& text) override {
    Print(text);
    return false;
  }
  std::optional<std::string> ChooseFileToOpen() override { return std::nullopt; }
  std::optional<std::string> ChooseFolder(const std::string&) override { return std::nullopt; }
  void ShowErrorReport(const std::string& text) override { Print(text); }

 private:
  static void Print(const std::string& text) { std::fprintf(stderr, "%s\n", text.c_str()); }
};

UserDialogs* installed = nullptr;

}  // namespace

UserDialogs& Dialogs() {
  static ConsoleDialogs console;
  if (installed) return *installed;
  return console;
}

ScopedDialogs::ScopedDialogs(UserDialogs& dialogs) : previous_(installed) { installed = &dialogs; }
ScopedDialogs::~ScopedDialogs() { installed = previous_; }
