#include "toolkit/screen_rate.h"

#include <QCoreApplication>

namespace toolkit {

bool ScreenRate::Due() {
  if (sinceEvents_.elapsed() < kScreenRateMs) return false;
  sinceEvents_.restart();
  return true;
}

void ScreenRate::ProcessEvents() const {
  QCoreApplication::processEvents(input_ == Input::Waits ? QEventLoop::ExcludeUserInputEvents
                                                         : QEventLoop::AllEvents);
}

}  // namespace toolkit
