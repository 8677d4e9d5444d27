#pragma once
// The clock that stamps `pkey`: the local date and time to the millisecond
// in the key-text format, each key later than every key this clock handed
// out before. When the clock has not moved on, or has stepped back (a
// correction, the end of summer time), the key is the last one plus one
// millisecond; nothing waits.
#include <functional>
#include <optional>
#include <string>

#include "platform/local_clock.h"

class KeyClock {
 public:
  using TimeSource = std::function<platform::LocalDateTime()>;
  explicit KeyClock(TimeSource now = platform::Now,
                    std::string timeSeparator = platform::TimeSeparator());

  std::string NextKey();

 private:
  TimeSource now_;
  std::string timeSeparator_;
  std::optional<platform::LocalDateTime> last_;
};
