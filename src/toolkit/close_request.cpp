/*
 * Turns SIGTERM, SIGINT and SIGHUP into a close of the registered window. The handler only writes
 * a byte into a socket pair, and a socket notifier drains it on the event loop, where the close is
 * queued on the application object. A request that finds no window is kept in a flag, which
 * SetCloseRequestTarget hands back and clears.
 */
#include "toolkit/close_request.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <utility>

#ifndef _WIN32
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <csignal>
#endif

namespace toolkit {
namespace {

QPointer<QWidget>& Target() {
  static QPointer<QWidget> target;
  return target;
}

bool requested = false;  // a request came before there was a window to close

// Queued, so the close runs on a later turn of the event loop rather than inside the notifier's
// callback.
void CloseTargetSoon() {
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [] {
        if (QWidget* window = Target()) window->close();
      },
      Qt::QueuedConnection);
}

#ifndef _WIN32
int signalPipe[2] = {-1, -1};

// Only async-signal-safe work here: the event loop does the rest.
void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
}

void CloseTarget() {
  char byte;
  while (read(signalPipe[0], &byte, 1) == 1) continue;  // one close for a burst of signals
  requested = !Target();
  if (!requested) CloseTargetSoon();
}
#endif

}  // namespace

void ListenForCloseRequests() {
#ifndef _WIN32
  // A second call returns at once; so does a failed socketpair, which leaves the signals with
  // their default handling.
  if (signalPipe[0] >= 0 ||
      socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, signalPipe) != 0)
    return;
  auto* notifier =
      new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { CloseTarget(); });
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
#endif
}

bool SetCloseRequestTarget(QWidget* mainForm) {
  Target() = mainForm;
  return std::exchange(requested, false);
}

}  // namespace toolkit
