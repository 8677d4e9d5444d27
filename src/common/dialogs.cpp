#include "common/dialogs.h"

#include <cstdio>

namespace {

UserDialogs* installed = nullptr;

}  // namespace

std::string WithReason(const std::string& text, const std::string& reason) {
  return reason.empty() ? text : text + "\r\n" + reason;
}

bool ConsoleDialogs::AskYesNo(const std::string&, const std::string& text) {
  Tell(text);
  return false;
}

void ConsoleDialogs::Tell(const std::string& text) {
  if (!first) first = text;
  if (!quiet) std::fprintf(stderr, "%s%s\n", prefix_.c_str(), text.c_str());
}

UserDialogs& Dialogs() {
  static ConsoleDialogs console;
  if (installed) return *installed;
  return console;
}

ScopedDialogs::ScopedDialogs(UserDialogs& dialogs) : previous_(installed) {
  installed = &dialogs;
}
ScopedDialogs::~ScopedDialogs() {
  installed = previous_;
}
