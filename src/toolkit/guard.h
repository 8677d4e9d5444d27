#pragma once
// Every event handler is bound through Guarded(): an exception that leaves
// the handler is shown in the general error report and ends only the action
// that raised it. Nothing throws into Qt's event loop.
#include <exception>
#include <type_traits>
#include <utility>

namespace toolkit {

// Shows the error in the general error report.
void ReportError(const std::exception& error);
void ReportUnknownError();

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
// them, and reports what it raises.
template <class F>
auto Guarded(F handler) {
  return [handler = std::move(handler)](auto&&... args) mutable {
    RunGuarded([&] {
      if constexpr (std::is_invocable_v<F&, decltype(args)...>)
        handler(std::forward<decltype(args)>(args)...);
      else
        handler();
    });
  };
}

}  // namespace toolkit
