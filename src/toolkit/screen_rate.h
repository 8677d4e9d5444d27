#pragma once
// Keeps a window alive during a long piece of work on the GUI thread: at most
// once per screen refresh, the pending window events are processed, so the
// window repaints and its timers run.
#include <QElapsedTimer>
#include <QEventLoop>

namespace toolkit {

class ScreenRate {
 public:
  enum class Input { Waits, Taken };
  // With Input::Waits user input waits until the work is done, so the user
  // cannot start a second run inside the first one.
  explicit ScreenRate(Input input) : input_(input) { sinceEvents_.start(); }
  // True at most once per screen refresh.
  bool Due();
  // Processes the pending window events now.
  void ProcessEvents() const;

  static constexpr int kScreenRateMs = 16;

 private:
  Input input_;
  QElapsedTimer sinceEvents_;
};

}  // namespace toolkit
