#include "toolkit/application.h"

#include <QPointer>
#include <QWidget>
#include <vector>

#include "toolkit/close_request.h"
#include "toolkit/guard.h"

namespace toolkit {
namespace {

std::vector<QPointer<QWidget>>& OwnedWindows() {
  static std::vector<QPointer<QWidget>> windows;
  return windows;
}

}  // namespace

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  RunGuarded([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}

Application::Application(int& argc, char** argv) : qt_(argc, argv), installed_(dialogs_) {
  QApplication::setApplicationName(QStringLiteral("lorvanta"));
  ListenForCloseRequests();
}

Application::~Application() {
  DestroyApplicationWindows();
}

int Application::Run(QWidget* mainForm) {
  return RunMainForm(mainForm);
}

int RunMainForm(QWidget* mainForm) {
  OwnByApplication(mainForm);
  mainForm->setAttribute(Qt::WA_QuitOnClose, true);
  mainForm->show();
  // The target is set only now: showing runs pending events, and a close
  // from inside show() would hide the window without ending the run. A
  // request that came while start-up asked its questions ends it here.
  if (SetCloseRequestTarget(mainForm) && mainForm->close()) return 0;
  return QApplication::exec();
}

void OwnByApplication(QWidget* window) {
  // Only the main form's closing ends the run.
  window->setAttribute(Qt::WA_QuitOnClose, false);
  OwnedWindows().emplace_back(window);
}

void ShowModeless(QWidget& window) {
  window.show();
  window.raise();
  window.activateWindow();
}

void DestroyApplicationWindows() {
  auto& windows = OwnedWindows();
  while (!windows.empty()) {
    QPointer<QWidget> window = windows.back();
    windows.pop_back();
    delete window.data();
  }
}

}  // namespace toolkit
