#include "data/key_clock.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

using platform::LocalDateTime;

// A clock that reads the given moments in turn.
KeyClock ClockReading(std::deque<LocalDateTime> readings, std::string separator = ":") {
  auto shared = std::make_shared<std::deque<LocalDateTime>>(std::move(readings));
  return KeyClock(
      [shared] {
        const LocalDateTime next = shared->front();
        shared->pop_front();
        return next;
      },
      std::move(separator));
}

TEST(KeyClock, EveryKeyIsLaterThanAllBeforeItWhateverTheClockDoes) {
  KeyClock clock = ClockReading({
      {2024, 10, 27, 2, 59, 59, 998},
      {2024, 10, 27, 2, 59, 59, 998},  // the same reading
      {2024, 10, 27, 2, 0, 0, 5},      // summer time ended: an hour back
      {2024, 10, 27, 2, 0, 0, 6},
      {2024, 10, 27, 3, 0, 0, 500},  // the clock is past the keys again
  });
  EXPECT_EQ(clock.NextKey(), "2024-10-27 02:59:59:998");
  EXPECT_EQ(clock.NextKey(), "2024-10-27 02:59:59:999");
  EXPECT_EQ(clock.NextKey(), "2024-10-27 03:00:00:000");
  EXPECT_EQ(clock.NextKey(), "2024-10-27 03:00:00:001");
  EXPECT_EQ(clock.NextKey(), "2024-10-27 03:00:00:500");
}

TEST(KeyClock, KeysUseTheRegionalSeparatorAndKeepTheirLength) {
  KeyClock clock = ClockReading({{2024, 3, 5, 14, 7, 9, 42}}, ".");
  EXPECT_EQ(clock.NextKey(), "2024-03-05 14.07.09.042");
}

TEST(KeyClock, ManyKeysWithinOneMillisecondNeverRepeat) {
  KeyClock clock;  // the real clock
  std::string previous = clock.NextKey();
  for (int i = 0; i < 5000; ++i) {
    const std::string key = clock.NextKey();
    ASSERT_EQ(key.size(), 23u);
    ASSERT_GT(key, previous);
    previous = key;
  }
}

}  // namespace
