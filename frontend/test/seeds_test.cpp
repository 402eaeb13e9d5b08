/*
 * Checks the mapping between a time of day and a 16-bit seed in both directions, then the parsing
 * of a seed and the choice of a run's clock from the options. Many clocks share a seed, so the way
 * back is held to the earliest one. Clocks are compared as whole hundredths since midnight, which
 * keeps their order.
 */
#include "frontend/seeds.h"

#include <gtest/gtest.h>

#include <set>

#include "services/random_stream.h"

namespace svc {
namespace {

// 12:34:56.78 is 45296 seconds, so 4529678.
int hundredths(const TimeOfDay& t) { return ((t.hour * 60 + t.minute) * 60 + t.second) * 100 + t.hundredth; }

TEST(Seeds, ClockGivesTheBitsTheStreamKeeps) {
  // 12:34:56.78 seeds the fresh stream with state 6225664 = 0x5EFF00.
  EXPECT_EQ(seed_of({12, 34, 56, 78}), 0x5EFF);
  EXPECT_EQ(seed_of({0, 0, 0, 0}), 0);
  RandomStream s;
  s.seed_random(static_cast<double>(clock_seconds(TimeOfDay{22, 21, 12, 69})));
  // The seed is the state without its low eight bits: 0x5EFF00 >> 8 = 0x5EFF, or 24319.
  EXPECT_EQ(s.random_state >> 8, seed_of({22, 21, 12, 69}));
}

TEST(Seeds, EverySeedHasAnEarliestClockThatGivesIt) {
  std::set<int> clocks;
  for (int seed = 0; seed < kSeedCount; ++seed) {
    const TimeOfDay t = earliest_clock_for_seed(static_cast<std::uint16_t>(seed));
    ASSERT_TRUE(parse_time_of_day(format_time_of_day(t)).has_value()) << seed;
    ASSERT_EQ(seed_of(t), seed) << format_time_of_day(t);
    clocks.insert(hundredths(t));
  }
  EXPECT_EQ(clocks.size(), static_cast<std::size_t>(kSeedCount));  // distinct seeds, distinct clocks
}

TEST(Seeds, NoEarlierClockGivesTheSameSeed) {
  // Checked from the other side: walking the day forward, the first time each
  // seed appears is its earliest clock.
  for (const TimeOfDay later : {TimeOfDay{12, 34, 56, 78}, TimeOfDay{13, 43, 42, 26}, TimeOfDay{23, 59, 59, 99}}) {
    const TimeOfDay first = earliest_clock_for_seed(seed_of(later));
    // Equality is allowed, for a clock may itself be the earliest of its seed.
    EXPECT_LE(hundredths(first), hundredths(later));
    for (int h = 0; h < hundredths(first); ++h) {
      // Undoes hundredths(): 4529678 gives 12, 754 % 60 = 34, 45296 % 60 = 56 and 78.
      const TimeOfDay t{h / 360000, h / 6000 % 60, h / 100 % 60, h % 100};
      ASSERT_NE(seed_of(t), seed_of(later)) << format_time_of_day(t);
    }
  }
}

TEST(Seeds, ParsedAsWholeNumbersInRange) {
  EXPECT_EQ(parse_seed("0"), 0);
  EXPECT_EQ(parse_seed("24319"), 24319);
  EXPECT_EQ(parse_seed("65535"), 65535);
  EXPECT_EQ(parse_seed("+5"), 5);
  // 65536 and 70000 no longer fit 16 bits; cut down, they would pass as 0 and 4464.
  for (const char* bad : {"", "65536", "70000", "-1", "++5", " 5", "5 ", "0x10", "1e3", "seven"})
    EXPECT_FALSE(parse_seed(bad).has_value()) << bad;
}

TEST(Seeds, TheRunClockComesFromTheClockTheSeedOrNow) {
  const FixedClock now(TimeOfDay{9, 8, 7, 6});
  const std::string clock = "12:34:56.78", seed = "24319", bad_clock = "12:34:56", bad_seed = "65536";
  EXPECT_EQ(choose_run_clock(&clock, nullptr, now).clock, (TimeOfDay{12, 34, 56, 78}));
  EXPECT_EQ(choose_run_clock(nullptr, &seed, now).clock, earliest_clock_for_seed(24319));
  EXPECT_EQ(choose_run_clock(nullptr, nullptr, now).clock, (TimeOfDay{9, 8, 7, 6}));
  // A null pointer means the option was not given. In the first row both values are valid, so only
  // their pairing is refused.
  const struct {
    const std::string *clock, *seed;
    const char* error;
  } bad[] = {{&clock, &seed, "--clock and --seed exclude each other"},
             {&bad_clock, nullptr, "--clock needs a time of day HH:MM:SS.CC, not '12:34:56'"},
             {nullptr, &bad_seed, "--seed needs a whole number from 0 to 65535, not '65536'"}};
  for (const auto& c : bad) {
    const RunClock run = choose_run_clock(c.clock, c.seed, now);
    EXPECT_FALSE(run.clock.has_value()) << c.error;
    EXPECT_EQ(run.error, c.error);
  }
}

}  // namespace
}  // namespace svc
