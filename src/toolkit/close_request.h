#pragma once
// A request from outside to end the program (SIGTERM when the session ends,
// SIGINT from the terminal that started it, SIGHUP when that terminal goes)
// closes the main window as the user would: pending edits are posted and
// the program ends through its ordinary shutdown, instead of dying with
// the signal. On Windows the toolkit delivers such requests as a close.
class QWidget;

namespace toolkit {

// Starts listening; requests are served by the event loop once it runs.
void ListenForCloseRequests();
// The window later requests close. True when a request came before there
// was a window to close: the caller then closes it itself, once it is up.
bool SetCloseRequestTarget(QWidget* mainForm);

}  // namespace toolkit
