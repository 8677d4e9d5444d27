#include "platform/local_clock.h"

#include <cctype>
#include <chrono>
#include <ctime>

#ifdef _WIN32
#include <windows.h>
#else
#include <langinfo.h>
#endif

namespace platform {

LocalDateTime Now() {
#ifdef _WIN32
  SYSTEMTIME t;
  GetLocalTime(&t);
  return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
#else
  const auto now = std::chrono::system_clock::now();
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  return {
      local.tm_year + 1900, local.tm_mon + 1,           local.tm_mday, local.tm_hour, local.tm_min,
      local.tm_sec,         static_cast<int>(ms % 1000)};
#endif
}

LocalDateTime NextMillisecond(const LocalDateTime& moment) {
  using namespace std::chrono;
  const sys_days date{year{moment.year} / month{unsigned(moment.month)} /
                      day{unsigned(moment.day)}};
  const auto next = date + hours{moment.hour} + minutes{moment.minute} + seconds{moment.second} +
                    milliseconds{moment.millisecond + 1};
  const sys_days nextDate = floor<days>(next);
  const year_month_day ymd{nextDate};
  const hh_mm_ss<milliseconds> time{next - nextDate};
  return {int(ymd.year()),
          int(unsigned(ymd.month())),
          int(unsigned(ymd.day())),
          int(time.hours().count()),
          int(time.minutes().count()),
          int(time.seconds().count()),
          int(time.subseconds().count())};
}

namespace {

// `c` when it is one ASCII punctuation character, else ":".
std::string SeparatorOrColon(char32_t c) {
  return c < 0x80 && std::ispunct(int(c)) ? std::string(1, char(c)) : ":";
}

}  // namespace

std::string TimeSeparatorOfFormat(std::string_view format) {
  for (std::string_view hour : {"%H", "%OH", "%k", "%I", "%OI", "%l"}) {
    const size_t at = format.find(hour);
    if (at == std::string_view::npos) continue;
    const std::string_view after = format.substr(at + hour.size());
    if (after.find('%') == 1) return SeparatorOrColon(static_cast<unsigned char>(after[0]));
    break;
  }
  return ":";
}

#ifdef _WIN32
std::string TimeSeparatorOfLocaleText(std::wstring_view localeText) {
  return localeText.size() == 1 ? SeparatorOrColon(char32_t(localeText[0])) : ":";
}
#endif

std::string TimeSeparator() {
#ifdef _WIN32
  wchar_t buffer[8] = {};
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STIME, buffer, 8);
  return TimeSeparatorOfLocaleText(std::wstring_view(buffer, length > 1 ? length - 1 : 0));
#else
  return TimeSeparatorOfFormat(nl_langinfo(T_FMT));
#endif
}

}  // namespace platform
