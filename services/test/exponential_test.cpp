// exponential must give the library's expl bit for bit: at the edges of its
// own path, where expl's integer parts change, under every rounding mode, and
// over dense sweeps of the arguments it takes.
#include "exponential.h"

#include <gtest/gtest.h>

#include <cfenv>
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

[[gnu::noinline]] Real library_exp(Real x) { return std::exp(x); }

// Compares exponential(x) with expl; counts the arguments the moderate path
// took and reports the first few that differ.
class Comparison {
 public:
  void check(Real x) {
    ++checked;
    const Real expected = library_exp(x);
    Real fast = 0;
    if (exponential_of_moderate_argument(x, fast)) {
      ++taken;
      compare(x, fast, expected, "moderate path");
    }
    compare(x, exponential(x), expected, "exponential");
  }
  long checked = 0, taken = 0, differing = 0;

 private:
  void compare(Real x, Real got, Real expected, const char* what) {
    if (same_bits(got, expected)) return;
    if (++differing <= 10)
      ADD_FAILURE() << what << " at x = " << hex(x) << ": " << hex(got) << " vs " << hex(expected);
  }
};

struct EdgeCase {
  const char* name;
  Real x;
  bool moderate;
};

TEST(Exponential, EdgesOfTheModeratePath) {
  const EdgeCase cases[] = {
      {"2^-67, expl's smallest computed argument", 0x1p-67L, true},
      {"-2^-67", -0x1p-67L, true},
      {"below 2^-67, where expl returns 1 + x", std::nextafter(0x1p-67L, 0.0L), false},
      {"largest taken", std::nextafter(0x1p13L, 0.0L), true},
      {"-largest taken", -std::nextafter(0x1p13L, 0.0L), true},
      {"2^13", 0x1p13L, false},
      {"-2^13", -0x1p13L, false},
      {"11356, near the overflow", 11356.0L, false},
      {"-11400, near the underflow", -11400.0L, false},
      {"1", 1.0L, true},
      {"-1", -1.0L, true},
      {"zero", 0.0L, false},
      {"-zero", -0.0L, false},
      {"denormal", std::numeric_limits<Real>::denorm_min(), false},
      {"infinity", std::numeric_limits<Real>::infinity(), false},
      {"-infinity", -std::numeric_limits<Real>::infinity(), false},
      {"NaN", std::numeric_limits<Real>::quiet_NaN(), false},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Real out = 0;
    EXPECT_EQ(exponential_of_moderate_argument(c.x, out), c.moderate);
    Comparison comparison;
    comparison.check(c.x);
    EXPECT_EQ(comparison.differing, 0);
  }
}

// expl rounds x and x·log2 e to integers (xi and i): the halves k + 1/2 and
// (k + 1/2)·ln 2 are where they change, ties to even at the halves themselves.
TEST(Exponential, WhereTheIntegerPartsChange) {
  const Real ln2 = 0xb.17217f7d1cf79acp-4L;
  Comparison comparison;
  auto around = [&](Real x) {
    Real below = x, above = x;
    for (int step = 0; step <= 4; ++step) {
      comparison.check(below);
      comparison.check(above);
      below = std::nextafter(below, -1e30L);
      above = std::nextafter(above, 1e30L);
    }
  };
  for (int k = -8192; k < 8192; ++k) around(k + 0.5L);
  for (int k = -11800; k < 11800; ++k) around((k + 0.5L) * ln2);
  EXPECT_EQ(comparison.differing, 0);
  EXPECT_GT(comparison.taken, comparison.checked / 2);
}

// A million arguments as the network gives them (twice a sum below 32), and a
// million long doubles over every exponent the path takes, of either sign.
TEST(Exponential, DenseSweepOfTheModerateRange) {
  std::mt19937_64 random(2025);
  Comparison network;
  std::uniform_real_distribution<double> sum(-32.0, 32.0);
  for (int i = 0; i < 1000000; ++i) network.check(2.0L * static_cast<float>(sum(random)));
  EXPECT_EQ(network.differing, 0);
  EXPECT_GT(network.taken, network.checked * 99 / 100);

  Comparison all_exponents;
  for (int i = 0; i < 1000000; ++i) {
    const std::uint64_t bits = random();
    const std::uint16_t exponent = static_cast<std::uint16_t>(0x3fbc + (bits >> 1) % (0x400b - 0x3fbc + 1));
    all_exponents.check(make_real(bits & 1, exponent, random() | 0x8000000000000000ULL));
  }
  EXPECT_EQ(all_exponents.differing, 0);
  EXPECT_EQ(all_exponents.taken, all_exponents.checked);
}

// Under any other rounding mode expl's switch to nearest matters: the path
// declines and the library's own value comes back.
TEST(Exponential, OtherRoundingModesAreLeftToTheLibrary) {
  const int saved = std::fegetround();
  for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    ASSERT_EQ(std::fesetround(mode), 0);
    Real out = 0;
    const bool taken = exponential_of_moderate_argument(1.5L, out);
    Comparison comparison;
    for (Real x : {1.5L, -2.75L, 40.0L, 0.3L}) comparison.check(x);
    std::fesetround(saved);
    EXPECT_FALSE(taken) << mode;
    EXPECT_EQ(comparison.taken, 0) << mode;
    EXPECT_EQ(comparison.differing, 0) << mode;
  }
  Real out = 0;
  EXPECT_TRUE(exponential_of_moderate_argument(1.5L, out));
}

}  // namespace
}  // namespace svc
