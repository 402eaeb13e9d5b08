/*
 * Reads the local time to the hundredth, reduces it to seconds in single precision and converts it
 * to and from fixed-width text.
 */
#include "services/clock.h"

#include <sys/time.h>

#include <cstdio>
#include <ctime>

#include "services/numbers.h"

namespace svc {

TimeOfDay SystemClock::time_of_day() const {
  timeval now{};
  gettimeofday(&now, nullptr);
  std::tm local{};
  const std::time_t seconds = now.tv_sec;
  localtime_r(&seconds, &local);
  // The division drops the rest: 999999 µs gives 99, so the hundredth never reaches 100.
  return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(now.tv_usec / 10000)};
}

float clock_seconds(const TimeOfDay& t) {
  // Whole hundredths keep the sum exact until the division: 12:34:56.78 is 4529678, which ends as
  // the single 45296.78125.
  const Real centiseconds = ((Real{60} * t.hour + t.minute) * 60 + t.second) * 100 + t.hundredth;
  return static_cast<float>(centiseconds / 100);
}

std::string format_time_of_day(const TimeOfDay& t) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d.%02d", t.hour, t.minute, t.second, t.hundredth);
  return text;
}

std::optional<TimeOfDay> parse_time_of_day(std::string_view text) {
  // Exactly HH:MM:SS.CC.
  if (text.size() != 11 || text[2] != ':' || text[5] != ':' || text[8] != '.') return std::nullopt;
  // Gives -1 for a non-digit, which the range checks below reject; two digits cannot exceed 99, so
  // the hundredth needs no upper check.
  auto two = [&](std::size_t at) -> int {
    const char a = text[at], b = text[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
    return (a - '0') * 10 + (b - '0');
  };
  const TimeOfDay t{two(0), two(3), two(6), two(9)};
  if (t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59 ||
      t.hundredth < 0)
    return std::nullopt;
  return t;
}

}  // namespace svc
