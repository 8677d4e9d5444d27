#include "data/key_clock.h"

#include "common/ZL_Conversie.h"

KeyClock::KeyClock(TimeSource now, std::string timeSeparator)
    : now_(std::move(now)), timeSeparator_(std::move(timeSeparator)) {}

std::string KeyClock::NextKey() {
  platform::LocalDateTime moment = now_();
  if (last_ && moment <= *last_) moment = platform::NextMillisecond(*last_);
  last_ = moment;
  return FormatKeyDateTime(moment, timeSeparator_, "", "");
}
