/*
 * Checks a generator whose whole state is 24 bits: each draw multiplies, adds, reduces modulo 2^24
 * and returns the new state divided by 2^24. Seeding replaces only the upper 16 bits, so the
 * result also depends on the state before it.
 */
#include "services/random_stream.h"

#include <gtest/gtest.h>

#include "services/clock.h"

namespace svc {
namespace {

// 2^24, the modulus. A single holds each integer up to it exactly, so draws can be compared with
// ==.
constexpr float k24 = 16777216.0f;

TEST(RandomStream, StartsAt327680AndAdvances) {
  RandomStream s;
  EXPECT_EQ(s.random_state, 327680u);
  const std::uint32_t expected = (16598013ull * 327680ull + 12820163ull) % 16777216ull;
  EXPECT_EQ(s.random_uniform(), static_cast<float>(expected) / k24);
  EXPECT_EQ(s.random_state, expected);
}

// The step undone: the state before gives the chosen draw next, at the ends too.
TEST(RandomStream, TheStateBeforeGivesTheChosenDraw) {
  // 602453 is the multiplier's inverse modulo 2^24, which is what makes the step reversible.
  static_assert(RandomStream::kMultiplier * 602453u % 16777216u == 1u);
  for (std::uint32_t k : {0u, 1u, 12820163u, 1u << 21, 0xFFFFFFu}) {
    RandomStream s;
    s.random_state = RandomStream::state_before(k);
    EXPECT_LT(s.random_state, 1u << 24) << k;
    EXPECT_EQ(s.random_uniform(), static_cast<float>(k) / k24) << k;
    EXPECT_EQ(s.random_state, k);
  }
}

TEST(RandomStream, SeededWithZero) {
  RandomStream s;
  s.seed_random(0.0);
  EXPECT_EQ(s.random_state, 0u);
  EXPECT_EQ(s.random_uniform(), 12820163.0f / k24);
  EXPECT_EQ(s.random_uniform(), 6000250.0f / k24);
}

TEST(RandomStream, SeededFromTheClock) {
  RandomStream s;
  const float seconds = clock_seconds(TimeOfDay{12, 34, 56, 78});
  EXPECT_EQ(seconds, 45296.78125f);
  s.seed_random(seconds);
  // As a double, 45296.78125 has 0x40E6 in bits 48–63 and 0x1E19 in bits 32–47. They combine to
  // 0x5EFF, placed above the low byte 0 of the starting state: 0x5EFF00 = 6225664.
  EXPECT_EQ(s.random_state, 6225664u);
  EXPECT_EQ(s.random_uniform(), 6463939.0f / k24);
  EXPECT_EQ(s.random_uniform(), 4883834.0f / k24);
}

TEST(RandomStream, SeedKeepsTheLowByte) {
  RandomStream s;
  s.random_state = 0xABCDEF;
  s.seed_random(0.0);
  EXPECT_EQ(s.random_state, 0xEFu);
  // -0.0 has only the sign bit: bits 48–63 give 0x8000, bits 32–47 give 0.
  s.seed_random(-0.0);
  EXPECT_EQ(s.random_state, (0x8000u << 8) | 0xEFu);
}

TEST(RandomStream, FullPeriodSeesZeroOnceAndNeverOne) {
  RandomStream s;
  int zeros = 0;
  float largest = 0;
  for (std::uint32_t i = 0; i < (1u << 24); ++i) {
    const float r = s.random_uniform();
    zeros += r == 0.0f;
    largest = std::max(largest, r);
  }
  EXPECT_EQ(zeros, 1);
  EXPECT_EQ(largest, (k24 - 1) / k24);
  EXPECT_EQ(s.random_state, 327680u);  // back where it began: the period is 2^24
}

}  // namespace
}  // namespace svc
