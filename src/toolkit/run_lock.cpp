#include "toolkit/run_lock.h"

#include <QAction>
#include <QObject>
#include <QWidget>
#include <algorithm>
#include <vector>

#include "toolkit/db_grid.h"

namespace toolkit {
namespace {

// The marked controls that exist, each taken off as it is destroyed: a run
// that takes a few milliseconds should not search every window for them.
// Plain pointers, so that the list's own end at exit touches no control.
std::vector<QObject*>& MarkedControls() {
  static std::vector<QObject*> marked;
  return marked;
}

void EnableStarters(bool enabled) {
  for (QObject* control : MarkedControls()) {
    if (auto* widget = qobject_cast<QWidget*>(control))
      widget->setEnabled(enabled);
    else if (auto* action = qobject_cast<QAction*>(control))
      action->setEnabled(enabled);
  }
}

}  // namespace

void MarkStartsLongWork(QObject* control) {
  std::vector<QObject*>& marked = MarkedControls();
  if (std::find(marked.begin(), marked.end(), control) != marked.end()) return;
  marked.push_back(control);
  QObject::connect(control, &QObject::destroyed,
                   [control] { std::erase(MarkedControls(), control); });
}

RunLock::RunLock() {
  WriteOpenCellEditors();  // long work moves through rows: what was typed goes first
  if (held_++ == 0) EnableStarters(false);
}

RunLock::~RunLock() {
  if (--held_ == 0) EnableStarters(true);
}

}  // namespace toolkit
