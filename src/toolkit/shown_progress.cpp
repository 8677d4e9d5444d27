#include "toolkit/shown_progress.h"

#include <utility>

#include "toolkit/simple_status_bar.h"

namespace toolkit {

ShownProgress::ShownProgress(SimpleStatusBar& bar, std::function<void()> beforePaint)
    : bar_(bar), beforePaint_(std::move(beforePaint)) {}

ShownProgress::~ShownProgress() {
  bar_.HideProgress();
}

void ShownProgress::operator()(int done, int total) {
  if (!rate_.Due() && done < total) return;
  if (beforePaint_) beforePaint_();
  bar_.ShowProgress(done, total);
  rate_.ProcessEvents();
}

}  // namespace toolkit
