#pragma once
// The application object: the Qt application with the program's title, the
// Qt dialogs installed, and the windows it owns. Windows owned by it are
// destroyed, newest first, when the run ends, so they store their state then.
#include <QApplication>
#include <QPointer>
#include <memory>

#include "common/dialogs.h"
#include "toolkit/qt_dialogs.h"

class QWidget;

namespace toolkit {

// A Qt application whose event delivery reports any exception that a handler lets out.
class GuardedApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override;
};

class Application {
 public:
  Application(int& argc, char** argv);
  ~Application();

  // Takes `mainForm` as the main form, shows it and runs the event loop until
  // it closes.
  int Run(QWidget* mainForm);

  // The Qt dialogs, installed from the start.
  UserDialogs& Dialogs() { return dialogs_; }

 private:
  GuardedApplication qt_;
  QtDialogs dialogs_;
  ScopedDialogs installed_;
};

// What Application::Run does, for the running Qt application.
int RunMainForm(QWidget* mainForm);

// Gives `window` to the application object: it outlives its creator and is
// destroyed at the end of the run (or earlier by whoever deletes it).
void OwnByApplication(QWidget* window);

// The window in `instance`, created on first use and owned by the application object.
template <class Window>
Window& OwnedWindow(QPointer<Window>& instance) {
  if (!instance) {
    instance = new Window();
    OwnByApplication(instance);
  }
  return *instance;
}

// Shows a window without waiting for it and brings it to the front.
void ShowModeless(QWidget& window);
// Destroys every window still owned by the application object, newest first.
void DestroyApplicationWindows();

}  // namespace toolkit
