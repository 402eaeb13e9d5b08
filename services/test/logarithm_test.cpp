// logarithm must give the library's logl bit for bit: on both sides of the
// switch between its two instructions, at 1, at the ends of the range, under
// every rounding mode, and over dense sweeps.
#include "logarithm.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "long_double_bits.h"

namespace svc {
namespace {

using test::hex;
using test::make_real;
using test::Real;
using test::same_bits;

[[gnu::noinline]] Real library_log(Real x) { return std::log(x); }

// Counts the arguments that differ from logl and reports the first few.
struct Comparison {
  void check(Real x) {
    ++checked;
    const Real expected = library_log(x), got = logarithm(x);
    if (same_bits(got, expected)) return;
    if (++differing <= 10) ADD_FAILURE() << "at x = " << hex(x) << ": " << hex(got) << " vs " << hex(expected);
  }
  long checked = 0, differing = 0;
};

// x and its neighbours, `steps` ulps either way.
void check_around(Comparison& comparison, Real x, int steps) {
  Real below = x, above = x;
  for (int step = 0; step <= steps; ++step) {
    comparison.check(below);
    comparison.check(above);
    below = std::nextafter(below, 0.0L);
    above = std::nextafter(above, std::numeric_limits<Real>::infinity());
  }
}

TEST(Logarithm, EdgesAndSpecialValues) {
  Comparison comparison;
  // Where logl switches between fyl2xp1 and fyl2x, |x - 1| = 0.29 as a double.
  check_around(comparison, 1.0L + 0.29, 64);
  check_around(comparison, 1.0L - 0.29, 64);
  // 1, where x - 1 is zero, and its neighbours.
  check_around(comparison, 1.0L, 64);
  for (Real x : {std::numeric_limits<Real>::denorm_min(), std::numeric_limits<Real>::min(),
                 static_cast<Real>(std::numeric_limits<double>::denorm_min()), static_cast<Real>(DBL_MIN),
                 static_cast<Real>(DBL_MAX), std::numeric_limits<Real>::max(), 2.0L, 0.5L, 1e12L})
    check_around(comparison, x, 2);
  // Left to logl: no positive finite number.
  for (Real x : {0.0L, -0.0L, -1.0L, -std::numeric_limits<Real>::denorm_min(), std::numeric_limits<Real>::infinity(),
                 -std::numeric_limits<Real>::infinity(), std::numeric_limits<Real>::quiet_NaN()})
    comparison.check(x);
  EXPECT_EQ(comparison.differing, 0);
}

TEST(Logarithm, EveryRoundingMode) {
  const int saved = std::fegetround();
  for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    ASSERT_EQ(std::fesetround(mode), 0);
    Comparison comparison;
    check_around(comparison, 1.0L, 8);
    check_around(comparison, 1.0L + 0.29, 8);
    for (Real x : {3.0L, 0.1L, 1e-300L, 1e300L}) comparison.check(x);
    std::fesetround(saved);
    EXPECT_EQ(comparison.differing, 0) << mode;
  }
}

// Growth factors as the Lyapunov estimate meets them (doubles over many
// decades, and many near 1), and long doubles over every exponent.
TEST(Logarithm, DenseSweep) {
  std::mt19937_64 random(2026);
  Comparison comparison;
  std::uniform_real_distribution<double> decades(-30.0, 30.0), near_one(-0.4, 0.4);
  for (int i = 0; i < 500000; ++i) {
    comparison.check(static_cast<double>(std::exp(decades(random))));
    comparison.check(static_cast<double>(1.0 + near_one(random)));
  }
  for (int i = 0; i < 500000; ++i) {
    const auto exponent = static_cast<std::uint16_t>(1 + random() % 0x7ffe);
    comparison.check(make_real(false, exponent, random() | 0x8000000000000000ULL));
  }
  EXPECT_EQ(comparison.differing, 0);
}

}  // namespace
}  // namespace svc
