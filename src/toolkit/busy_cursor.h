#pragma once
// Shows the busy cursor for as long as it lives: a long walk over a table
// keeps the window from answering, and the user must see it is working.
#include <QApplication>
#include <QGuiApplication>

namespace toolkit {

class BusyCursor {
 public:
  BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace toolkit
