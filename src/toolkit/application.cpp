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
  OwnByApplication(mainForm);
  SetCloseRequestTarget(mainForm);
  mainForm->setAttribute(Qt::WA_QuitOnClose, true);
  mainForm->show();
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
