#pragma once
// The time of day that seeds a program's random stream.
#include <optional>
#include <string>
#include <string_view>

namespace svc {

struct TimeOfDay {
  int hour = 0, minute = 0, second = 0, hundredth = 0;
  friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

// Source of the time of day; the system's, or a fixed one for tools and tests.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual TimeOfDay time_of_day() const = 0;
};

class SystemClock : public Clock {
 public:
  TimeOfDay time_of_day() const override;  // local time, hundredths included
};

class FixedClock : public Clock {
 public:
  explicit FixedClock(TimeOfDay t) : time_(t) {}
  TimeOfDay time_of_day() const override { return time_; }

 private:
  TimeOfDay time_;
};

// Seconds since midnight, hundredths included, rounded to single.
float clock_seconds(const TimeOfDay& t);
inline float clock_seconds(const Clock& clock) { return clock_seconds(clock.time_of_day()); }

// "HH:MM:SS.CC", and its reading back (nullopt unless well formed and in range).
std::string format_time_of_day(const TimeOfDay& t);
std::optional<TimeOfDay> parse_time_of_day(std::string_view text);

}  // namespace svc
