#pragma once
// The program's own message boxes, modal as the user meets them, each
// answered once it shows: its text is read and its accepting button (OK,
// Yes) pressed, as a user reading it would. What was shown is kept in order.
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <string>
#include <vector>

#include "common/dialogs.h"
#include "toolkit/qt_dialogs.h"

class RealMessageBoxes {
 public:
  RealMessageBoxes();

  struct Shown {
    std::string text;
    QPointer<QWidget> parent;  // the window the box belongs to
    bool staysOnTop;
  };
  std::vector<Shown> shown;

  std::vector<std::string> Texts() const;

 private:
  void AnswerOpenBox();

  toolkit::QtDialogs dialogs_;
  ScopedDialogs installed_{dialogs_};
  QTimer watch_;
};
