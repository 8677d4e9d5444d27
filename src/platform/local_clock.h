#pragma once
// The local wall clock to the millisecond, and the regional time separator.
#include <string>
#include <string_view>

namespace platform {

struct LocalDateTime {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
  // Ordered as time passes: year first, millisecond last.
  friend auto operator<=>(const LocalDateTime&, const LocalDateTime&) = default;
};

LocalDateTime Now();

// The moment one millisecond later, across seconds, days, months and years.
LocalDateTime NextMillisecond(const LocalDateTime& moment);

// The separator between hours, minutes and seconds in the user's regional
// settings: one punctuation character, ':' where the settings give none
// (Japanese and Korean formats put words between hour and minute).
// Windows: the locale's time separator when that is one ASCII punctuation
// character. Elsewhere: read from the current locale's time format.
std::string TimeSeparator();

// The separator a POSIX time format such as "%H.%M.%S" puts between hour and
// minute when that is exactly one ASCII punctuation character, else ":".
std::string TimeSeparatorOfFormat(std::string_view posixTimeFormat);

#ifdef _WIN32
// The separator a Windows locale's time-separator text gives: the text itself
// when it is exactly one ASCII punctuation character, else ':'.
std::string TimeSeparatorOfLocaleText(std::wstring_view localeText);
#endif

}  // namespace platform
