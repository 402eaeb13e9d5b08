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

using test::Comparison;
using test::hex;
using test::make_real;

bool fast_logarithm(Real x, Real& y) { return logarithm_detail::fast_path(x, y); }
// log is for finite x > 0: below the least subnormal is 0.
const test::Tested kLogarithm{"logarithm", mpfr_log, [](Real x) { return logarithm(x); }, fast_logarithm,
                              [](Real x) { return x > 0 && isfinite(x); }, std::numeric_limits<Real>::infinity()};

TEST(Logarithm, OneAndItsNeighbours) {
  EXPECT_TRUE(test::same_bits(logarithm(1.0L), 0.0L));  // +0
  Comparison c(kLogarithm);
  c.check_around(1.0L, 200);
  // 1 ± 2^-k, where log x is x - 1 to a few bits, down to the last ulps.
  for (int k = 1; k <= 64; ++k) {
    c.check_around(1 + scale(Real(1), -k), 2);
    c.check_around(1 - scale(Real(1), -k), 2);
  }
  EXPECT_EQ(c.differing, 0);
}

TEST(Logarithm, BreakpointsSubnormalsAndEnds) {
  Comparison c(kLogarithm);
  // Where the table index changes (m = 1 + (2i + 1)/512) and sqrt 2, where the
  // exponent steps; in several binades.
  for (int e : {-16000, -1, 0, 1, 40, 16000})
    for (int i = 0; i < 256; i += 5) c.check_around(scale(1 + Real(2 * i + 1) / 512, e), 2);
  c.check_around(0xb504f333f9de6484p-63L, 3);
  // Subnormals of every length, the least normal, the largest finite, and
  // doubles' edges.
  for (int k = 0; k < 64; ++k) c.check(make_real(false, 0, (std::uint64_t{1} << k) | (k ? 1 : 0)));
  for (Real x : {std::numeric_limits<Real>::denorm_min(), std::numeric_limits<Real>::min(),
                 std::numeric_limits<Real>::max(), Real(DBL_TRUE_MIN), Real(DBL_MIN), Real(DBL_MAX), Real(2.0L),
                 Real(0.5L), Real(1e12L), Real(1) / Real(1e12L), Real(10.0L)})
    c.check_around(x, 3);
  EXPECT_EQ(c.differing, 0);
  EXPECT_EQ(logarithm(std::numeric_limits<Real>::infinity()), std::numeric_limits<Real>::infinity());
}

// The fast path's hi + lo against the exact value: within its stated bound
// |tail|·2^-61 + |log x|·2^-88 (measured here against the larger of the two
// terms' sum, as a fraction of it).
TEST(Logarithm, FastPathErrorBound) {
  std::mt19937_64 random(88);
  double worst = 0;
  Real worst_x = 0;
  for (long i = 0; i < test::sweep_count(200000); ++i) {
    Real x;
    if (i % 2) {
      x = make_real(false, static_cast<int>(random() % 0x7fff), random() | test::kIntegerBit);
    } else {  // near 1, where the relative error is hardest
      x = 1 + scale(Real(static_cast<std::int64_t>(random())), -63 - static_cast<int>(random() % 60));
    }
    if (!(x > 0) || x == 1) continue;
    const logarithm_detail::Estimate e = logarithm_detail::estimate(x);
    const Real exact = test::mpfr_log_value(x);
    const double bound = static_cast<double>(fabs(e.tail) * 0x1p-61L + fabs(exact) * 0x1p-88L);
    const double error = test::relative_error(mpfr_log, x, e.hi, e.lo) * static_cast<double>(fabs(exact));
    if (error / bound > worst) worst = error / bound, worst_x = x;
  }
  std::printf("largest error of hi + lo: %.3g of the bound, at x = %s\n", worst, hex(worst_x).c_str());
  EXPECT_LT(worst, 1.0);
}

// The hard cases found by search: the values must be right, and wherever the
// exact value lies within 2^-23 ulp of a midpoint (nearer than the test's
// margin less the bound, at least 2^-86.4 relative), the fast path must
// decline.
TEST(Logarithm, HardCases) { test::check_hard_cases(kLogarithm, test::Function::kLog, -23); }

// Growth values as the Lyapunov estimate meets them: 10^12 times a squared
// separation of about 10^-6 after one step, stored as a double; and values
// over every exponent.
void growth_sweep(long count, std::uint64_t seed) {
  std::uniform_real_distribution<double> decades(-4.0, 4.0);
  test::sweep(kLogarithm, "growth values", count, seed, 10000, [&](std::mt19937_64& random) {
    const double separation = 1e-6 * std::pow(10.0, decades(random));
    const double squared = static_cast<double>(Real(separation) * separation);
    return Real(static_cast<double>(Real(1e12L) * squared));
  });
}
void exponent_sweep(long count, std::uint64_t seed) {
  test::sweep(kLogarithm, "every exponent", count, seed, 10000, [](std::mt19937_64& random) {
    const std::uint64_t bits = random();
    // every exponent, subnormals included; a quarter within 2^-20 of 1
    Real x = make_real(false, static_cast<int>(bits % 0x7fff), random() | test::kIntegerBit);
    if (bits >> 62 == 0) x = 1 + scale(Real(static_cast<std::int64_t>(random())), -83);
    if (bits % 0x7fff == 0) x = make_real(false, 0, random() >> (bits >> 58));
    return x;
  });
}

TEST(Logarithm, GrowthValues) { growth_sweep(test::sweep_count(1000000), 2025); }
TEST(Logarithm, EveryExponent) { exponent_sweep(test::sweep_count(1000000), 2026); }

TEST(LogarithmSlow, LongSweeps) {
  if (!test::long_sweeps()) GTEST_SKIP() << "set ARITH_LONG_SWEEPS=1 to run";
  growth_sweep(40000000, 7);
  exponent_sweep(40000000, 8);
}

}  // namespace
}  // namespace arith
