#include "toolkit/run_lock.h"

#include <QAction>
#include <QApplication>
#include <QWidget>

#include "toolkit/db_grid.h"

namespace toolkit {
namespace {

constexpr char kStartsLongWork[] = "lorvantaStartsLongWork";

// Enables or disables every marked control, widgets and the actions of every window.
void EnableStarters(bool enabled) {
  for (QWidget* widget : QApplication::allWidgets()) {
    if (widget->property(kStartsLongWork).toBool()) widget->setEnabled(enabled);
    if (widget->isWindow())
      for (QAction* action : widget->findChildren<QAction*>())
        if (action->property(kStartsLongWork).toBool()) action->setEnabled(enabled);
  }
}

}  // namespace

void MarkStartsLongWork(QObject* control) {
  control->setProperty(kStartsLongWork, true);
}

RunLock::RunLock() {
  WriteOpenCellEditors();  // long work moves through rows: what was typed goes first
  if (held_++ == 0) EnableStarters(false);
}

RunLock::~RunLock() {
  if (--held_ == 0) EnableStarters(true);
}

}  // namespace toolkit
