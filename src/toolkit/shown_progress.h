#pragma once
// A long piece of work on the GUI thread, shown as a user expects: the busy
// cursor, the progress in a status bar's progress bar and the window
// repainted at screen rate, with user input waiting until the work is done.
// The bar goes when the work ends, however it ends.
#include <functional>

#include "toolkit/busy_cursor.h"
#include "toolkit/screen_rate.h"

namespace toolkit {

class SimpleStatusBar;

class ShownProgress {
 public:
  // `beforePaint` runs each time the window is about to repaint.
  explicit ShownProgress(SimpleStatusBar& bar, std::function<void()> beforePaint = {});
  ~ShownProgress();
  ShownProgress(const ShownProgress&) = delete;
  ShownProgress& operator=(const ShownProgress&) = delete;

  // `done` of `total`; shown at most once per screen refresh, and at the end.
  void operator()(int done, int total);

 private:
  BusyCursor busy_;
  ScreenRate rate_{ScreenRate::Input::Waits};
  SimpleStatusBar& bar_;
  std::function<void()> beforePaint_;
};

}  // namespace toolkit
