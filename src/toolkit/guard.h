#pragma once
// Every event handler is bound through Guarded(): an exception that leaves
// the handler is shown in the general error report and ends only the action
// that raised it. Nothing throws into Qt's event loop.
#include <exception>
#include <string>
#include <type_traits>
#include <utility>

class QObject;

namespace toolkit {

// Shows the error in the general error report.
void ReportError(const std::exception& error);
void ReportUnknownError();
// Shows `text` in the general error report once the event being handled is
// over, unless `context` is gone by then.
void ReportAfterThisEvent(QObject* context, const std::string& text);

// Runs `action` now, reporting what it raises.
template <class F>
void RunGuarded(F&& action) {
  try {
    action();
  } catch (const std::exception& error) {
    ReportError(error);
  } catch (...) {
    ReportUnknownError();
  }
}

// A slot that runs `handler`, passing the signal's arguments when it takes
// them, and reports what it raises. Constrained, so that asking whether it
// takes some arguments (as Qt's connect does) is an answer, not an error.
template <class F>
class GuardedSlot {
 public:
  explicit GuardedSlot(F handler) : handler_(std::move(handler)) {}

  template <class... Args>
  requires std::is_invocable_v<F&, Args...> || std::is_invocable_v<F&>
  void operator()(Args&&... args) {
    if constexpr (std::is_invocable_v<F&, Args...>)
      RunGuarded([&] { handler_(std::forward<Args>(args)...); });
    else
      RunGuarded([&] { handler_(); });
  }

 private:
  F handler_;
};

template <class F>
GuardedSlot<F> Guarded(F handler) {
  return GuardedSlot<F>(std::move(handler));
}

}  // namespace toolkit
