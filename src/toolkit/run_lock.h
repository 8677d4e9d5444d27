#pragma once
// One long piece of work at a time. A run, a walk over the table or an
// import processes window events while it works, so the user could start a
// second one inside it, or change what the first one is doing. While a
// RunLock lives, every control marked as starting such work (or changing
// its mode) is disabled, in every window, and enabled again at its end.
class QObject;

namespace toolkit {

// Marks a widget or an action as one that starts long work or changes its mode.
void MarkStartsLongWork(QObject* control);

class RunLock {
 public:
  RunLock();
  ~RunLock();
  RunLock(const RunLock&) = delete;
  RunLock& operator=(const RunLock&) = delete;

  // Whether long work is going on; a handler that starts long work does
  // nothing then (a shortcut or a window opened meanwhile may still reach it).
  static bool Busy() { return held_ > 0; }

 private:
  static inline int held_ = 0;
};

}  // namespace toolkit
