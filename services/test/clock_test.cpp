/*
 * Checks that a time of day converts to single-precision seconds since midnight, and that its text
 * form parses back strictly enough for the parser to serve as the validity check on a reading of
 * the system clock.
 */
#include "services/clock.h"

#include <gtest/gtest.h>

namespace svc {
namespace {

TEST(ClockSeconds, RoundsToSingle) {
  EXPECT_EQ(clock_seconds(TimeOfDay{0, 0, 0, 0}), 0.0f);
  // 43200 + 2040 + 56.78 = 45296.78; singles lie 1/256 apart here, so .78 becomes 200/256.
  EXPECT_EQ(clock_seconds(TimeOfDay{12, 34, 56, 78}), 45296.78125f);
  // 86399.99 is not a single; it rounds to the nearest one.
  EXPECT_EQ(clock_seconds(TimeOfDay{23, 59, 59, 99}), 86399.9921875f);
  EXPECT_EQ(clock_seconds(FixedClock(TimeOfDay{0, 0, 1, 1})), 1.01f);
}

TEST(TimeOfDayText, FormatsAndParses) {
  EXPECT_EQ(format_time_of_day({7, 5, 3, 1}), "07:05:03.01");
  EXPECT_EQ(parse_time_of_day("13:43:42.26"), (TimeOfDay{13, 43, 42, 26}));
  for (const char* bad : {"", "12:34:56", "24:00:00.00", "12:60:00.00", "12:00:60.00", "1:23:45.67",
                          "12:34:56.7x", "12-34-56.78", "12:34:56.789"})
    EXPECT_FALSE(parse_time_of_day(bad).has_value()) << bad;
}

TEST(SystemClock, GivesAValidTimeOfDay) {
  const TimeOfDay t = SystemClock().time_of_day();
  EXPECT_TRUE(parse_time_of_day(format_time_of_day(t)).has_value());
}

}  // namespace
}  // namespace svc
