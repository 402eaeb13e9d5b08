// arith::logarithm against MPFR: 1 and its neighbours, the table's
// breakpoints, subnormals and the ends of the format, the error bound of the
// fast path's hi + lo, and sweeps over vortell's growth values (10^12 times a
// squared separation, stored as a double) and over every exponent, counting
// how often the fast path declines.
#include "logarithm.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>

#include "exp_log_mpfr_reference.h"
#include "hard_cases.h"

namespace arith {
namespace {

using test::hex;
using test::make_real;
using test::same_bits;
using Real = long double;  // the tests' type; arith::Real only at the calls below

// The code under test, from and to long double.
Real logarithm_of(Real x) { return static_cast<Real>(logarithm(arith::Real(x))); }
bool fast_logarithm(Real x, Real& y) {
  arith::Real r = 0;
  const bool decided = logarithm_detail::fast_path(arith::Real(x), r);
  y = static_cast<Real>(r);
  return decided;
}

struct Comparison {
  void check(Real x) {
    ++checked;
    const Real expected = test::mpfr_log_value(x);
    Real fast = 0;
    if (fast_logarithm(x, fast)) {
      if (!same_bits(fast, expected)) report(x, fast, expected, "fast path");
    } else {
      ++declined;
    }
    const Real got = logarithm_of(x);
    if (!same_bits(got, expected)) report(x, got, expected, "logarithm");
  }
  void report(Real x, Real got, Real expected, const char* what) {
    if (++differing <= 10) ADD_FAILURE() << what << " at x = " << hex(x) << ": " << hex(got) << " vs " << hex(expected);
  }
  void print(const char* what) const {
    std::printf("%s: %ld arguments, fast path declined %ld (%.3g)\n", what, checked, declined,
                static_cast<double>(declined) / static_cast<double>(checked));
  }
  long checked = 0, declined = 0, differing = 0;
};

void check_around(Comparison& c, Real x, int steps) {
  Real below = x, above = x;
  for (int step = 0; step <= steps; ++step) {
    if (below > 0) c.check(below);  // log is for x > 0: below the least subnormal is 0
    c.check(above);
    below = std::nextafter(below, 0.0L);
    above = std::nextafter(above, std::numeric_limits<Real>::max());
  }
}

TEST(Logarithm, OneAndItsNeighbours) {
  EXPECT_TRUE(same_bits(logarithm_of(1.0L), 0.0L));  // +0
  Comparison c;
  check_around(c, 1.0L, 200);
  // 1 ± 2^-k, where log x is x - 1 to a few bits, down to the last ulps.
  for (int k = 1; k <= 64; ++k) {
    check_around(c, 1.0L + std::ldexp(1.0L, -k), 2);
    check_around(c, 1.0L - std::ldexp(1.0L, -k), 2);
  }
  EXPECT_EQ(c.differing, 0);
}

TEST(Logarithm, BreakpointsSubnormalsAndEnds) {
  Comparison c;
  // Where the table index changes (m = 1 + (2i + 1)/512) and sqrt 2, where the
  // exponent steps; in several binades.
  for (int e : {-16000, -1, 0, 1, 40, 16000})
    for (int i = 0; i < 256; i += 5) check_around(c, std::ldexp(1.0L + (2 * i + 1) / 512.0L, e), 2);
  check_around(c, 0xb504f333f9de6484p-63L, 3);
  // Subnormals of every length, the least normal, the largest finite, and
  // doubles' edges.
  for (int k = 0; k < 64; ++k) c.check(make_real(false, 0, (std::uint64_t{1} << k) | (k ? 1 : 0)));
  for (Real x : {std::numeric_limits<Real>::denorm_min(), std::numeric_limits<Real>::min(),
                 std::numeric_limits<Real>::max(), static_cast<Real>(DBL_TRUE_MIN), static_cast<Real>(DBL_MIN),
                 static_cast<Real>(DBL_MAX), 2.0L, 0.5L, 1e12L, 1e-12L, 10.0L})
    check_around(c, x, 3);
  EXPECT_EQ(c.differing, 0);
  EXPECT_EQ(logarithm_of(std::numeric_limits<Real>::infinity()), std::numeric_limits<Real>::infinity());
}

// The fast path's hi + lo against the exact value: within its stated bound
// |tail|·2^-61 + |log x|·2^-88 (measured here against the larger of the two
// terms' sum, as a fraction of it).
TEST(Logarithm, FastPathErrorBound) {
  std::mt19937_64 random(88);
  double worst = 0;
  Real worst_x = 0;
  for (int i = 0; i < 200000; ++i) {
    Real x;
    if (i % 2) {
      x = make_real(false, static_cast<std::uint16_t>(random() % 0x7fff), random() | 0x8000000000000000ULL);
    } else {  // near 1, where the relative error is hardest
      x = 1.0L + std::ldexp(static_cast<Real>(static_cast<std::int64_t>(random())), -63 - static_cast<int>(random() % 60));
    }
    if (!(x > 0) || x == 1) continue;
    const logarithm_detail::Estimate e = logarithm_detail::estimate(arith::Real(x));
    const Real exact = test::mpfr_log_value(x);
    const double bound = static_cast<double>(std::fabs(static_cast<Real>(e.tail)) * 0x1p-61L + std::fabs(exact) * 0x1p-88L);
    const double error = test::relative_error(mpfr_log, x, static_cast<Real>(e.hi), static_cast<Real>(e.lo)) *
                         static_cast<double>(std::fabs(exact));
    if (error / bound > worst) worst = error / bound, worst_x = x;
  }
  std::printf("largest error of hi + lo: %.3g of the bound, at x = %s\n", worst, hex(worst_x).c_str());
  EXPECT_LT(worst, 1.0);
}

// The hard cases found by search: the values must be right, and wherever the
// exact value lies within 2^-23 ulp of a midpoint (nearer than the test's
// margin less the bound, at least 2^-86.4 relative), the fast path must
// decline.
TEST(Logarithm, HardCases) {
  Comparison c;
  int must_decline = 0;
  for (const test::HardCase& h : test::kHardCases) {
    if (h.function != test::Function::kLog) continue;
    const Real x = static_cast<Real>(test::argument(h));
    c.check(x);
    if (h.log2_distance < -23) {
      ++must_decline;
      Real y;
      EXPECT_FALSE(fast_logarithm(x, y)) << hex(x);
    }
  }
  EXPECT_GT(must_decline, 0);
  EXPECT_EQ(c.differing, 0);
}

// Growth values as the Lyapunov estimate meets them: 10^12 times a squared
// separation of about 10^-6 after one step, stored as a double; and long
// doubles over every exponent.
void growth_sweep(long count, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<double> decades(-4.0, 4.0);
  Comparison c;
  for (long i = 0; i < count; ++i) {
    const double separation = 1e-6 * std::pow(10.0, decades(random));
    const double squared = static_cast<double>(static_cast<Real>(separation) * separation);
    c.check(static_cast<double>(1e12L * squared));
  }
  c.print("growth values");
  EXPECT_EQ(c.differing, 0);
  EXPECT_LE(c.declined, c.checked / 10000);
}
void exponent_sweep(long count, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  Comparison c;
  for (long i = 0; i < count; ++i) {
    const std::uint64_t bits = random();
    // every exponent, subnormals included; a quarter within 2^-20 of 1
    Real x = make_real(false, static_cast<std::uint16_t>(bits % 0x7fff), random() | 0x8000000000000000ULL);
    if (bits >> 62 == 0) x = 1.0L + std::ldexp(static_cast<Real>(static_cast<std::int64_t>(random())), -83);
    if (bits % 0x7fff == 0) x = make_real(false, 0, random() >> (bits >> 58));
    if (!(x > 0)) continue;
    c.check(x);
  }
  c.print("every exponent");
  EXPECT_EQ(c.differing, 0);
  EXPECT_LE(c.declined, c.checked / 10000);
}

TEST(Logarithm, GrowthValues) { growth_sweep(1000000, 2025); }
TEST(Logarithm, EveryExponent) { exponent_sweep(1000000, 2026); }

TEST(LogarithmSlow, LongSweeps) {
  if (!test::long_sweeps()) GTEST_SKIP() << "set ARITH_LONG_SWEEPS=1 to run";
  growth_sweep(40000000, 7);
  exponent_sweep(40000000, 8);
}

}  // namespace
}  // namespace arith
