// arith::logarithm against MPFR: 1 and its neighbours, the table's
// breakpoints, subnormals and the ends of the format, the error bound of the
// fast path's hi + lo, and sweeps over vortell's growth values (10^12 times a
// squared separation, stored as a double) and over every exponent, counting
// how often the fast path declines.
#include "arith/logarithm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>

#include "arith/test/exponential_logarithm_reference.h"
#include "arith/test/hard_cases.h"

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

// Arguments for the error bounds: every exponent, and near 1 (where the
// relative error is hardest) at every scale of |x - 1|.
Real bound_argument(std::mt19937_64& random, long i) {
  if (i % 2) return make_real(false, static_cast<int>(random() % 0x7fff), random() | test::kIntegerBit);
  return 1 + scale(Real(static_cast<std::int64_t>(random())), -63 - static_cast<int>(random() % 60));
}

#ifdef ARITH_INT128

// log x·2^112 - v, to 300 bits, as a double.
double fixed_point_error(Real x, logarithm_fixed_point::Int128 v) {
  test::Mpfr a(64), exact(300), value(300), low(64);
  test::set_real(a.get(), x);
  mpfr_log(exact.get(), a.get(), MPFR_RNDN);
  mpfr_mul_2si(exact.get(), exact.get(), 112, MPFR_RNDN);
  mpfr_set_sj(value.get(), static_cast<std::int64_t>(v >> 64), MPFR_RNDN);
  mpfr_mul_2si(value.get(), value.get(), 64, MPFR_RNDN);
  mpfr_set_uj(low.get(), static_cast<std::uint64_t>(v), MPFR_RNDN);
  mpfr_add(value.get(), value.get(), low.get(), MPFR_RNDN);  // exact at 300 bits
  mpfr_sub(value.get(), exact.get(), value.get(), MPFR_RNDN);
  return mpfr_get_d(value.get(), MPFR_RNDN);
}

// The fixed point's estimate against the exact value: within kBound units of
// 2^-112 wherever the fixed point is used (x at least 2^-24 from 1), most of
// all where r2 is largest, at the ends of each entry of the second step
// (whose values are checked too).
TEST(Logarithm, FixedPointErrorBound) {
  std::mt19937_64 random(88);
  double worst = 0;
  Real worst_x = 0;
  long estimated = 0;
  auto check = [&](Real x) {
    const logarithm_detail::Parts p = logarithm_detail::decode(x);
    if (!p.finite || p.near_one) return;
    ++estimated;
    const double error = std::fabs(fixed_point_error(x, logarithm_fixed_point::estimate(p.significand, p.head, p.exponent)));
    if (error > worst) worst = error, worst_x = x;
  };
  const long count = test::sweep_count(200000);
  for (long i = 0; i < count; ++i) check(bound_argument(random, i));
  Comparison values(kLogarithm);
  // 1 + r1 at the midpoints (2k + 1)/2^17 between second-step entries, for
  // first-step entries across [1, 2], with its neighbours and the first
  // step's own ends; and |x - 1| just beyond 2^-24.
  for (int i = 0; i <= 256; i += 17)
    for (int k = -129; k <= 128; k += 3) {
      const Real c1 = Real(logarithm_fixed_point_table::kLevel1[i].reciprocal) * 0x1p-63L;
      for (Real x : {(1 + Real(2 * k + 1) * 0x1p-17L) / c1, (1 + Real(2 * k) * 0x1p-17L) / c1})
        for (int e : {-3, 0, 5})
          if (x >= 1 && x < 2) {
            check(scale(x, e));
            values.check(scale(x, e));
          }
    }
  for (Real x : {1 + 0x1p-24L, 1 - 0x1p-24L, 1 + 0x1.0000000000001p-24L, 1 - 0x1.0000000000001p-24L})
    for (int step = -4; step <= 4; ++step) check(x + Real(step) * 0x1p-63L);
  std::printf("largest error of the fixed point: %.3g units of 2^-112 (bound %d), at x = %s, %ld arguments\n",
              worst, logarithm_fixed_point::kBound, hex(worst_x).c_str(), estimated);
  EXPECT_GT(estimated, count * 9 / 20);
  EXPECT_LT(worst, logarithm_fixed_point::kBound);
  EXPECT_EQ(values.differing, 0);
}

// near_one's hi + lo within its 2^-87·|t| less the rounding test's part.
TEST(Logarithm, NearOneErrorBound) {
  std::mt19937_64 random(89);
  double worst = 0;
  for (long i = 0; i < test::sweep_count(100000); ++i) {
    const int shift = 24 + static_cast<int>(random() % 40);
    Real x = 1 + scale(Real(static_cast<std::int64_t>(random())), -63 - shift);
    if (i < 16) x = 1 + Real(i % 2 ? 1 : -1) * (0x1p-24L - Real(i / 2) * 0x1p-63L);  // the ends
    if (x == 1) continue;
    const Real t = x - 1;
    const Real lo = (t * t) * (-0.5L + t * (0xaaaaaaaaaaaaaaabp-65L - t * 0.25L));
    worst = std::max(worst, test::relative_error(mpfr_log, x, t, lo) *
                                static_cast<double>(fabs(test::mpfr_log_value(x) / t)));
  }
  std::printf("largest error near 1: %.3g·2^-88 of |t|\n", worst * 0x1p88);
  EXPECT_LT(worst, 1.3 * 0x1p-88);
}

#else

// The fast path's hi + lo against the exact value: within its stated bound
// |tail|·2^-61 + |log x|·2^-88 (measured here against the larger of the two
// terms' sum, as a fraction of it).
TEST(Logarithm, FastPathErrorBound) {
  std::mt19937_64 random(88);
  double worst = 0;
  Real worst_x = 0;
  for (long i = 0; i < test::sweep_count(200000); ++i) {
    const Real x = bound_argument(random, i);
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

#endif

// Whether the fast path must decline x, whose exact log lies 2^log2_distance
// ulp from a midpoint: nearer than the path's margin less its error bound.
bool must_decline(Real x, double log2_distance) {
#ifdef ARITH_INT128
  // near_one: margin 2^-87·|t|, less the error 1.3·2^-88·|t| and the test's
  // own 2^-89·|t|: 2^-90.3·|t|, at least 2^-27.3 ulp.
  if (fabs(x - 1) < 0x1p-24L) return log2_distance < -28;
  // The fixed point: margin kBound, error 4.5 units of 2^-112.
  const int ulp_exponent = static_cast<int>(to_bits(test::mpfr_log_value(x)).sign_exponent & 0x7fff) - kExponentBias - 63;
  return log2_distance + ulp_exponent < std::log2(logarithm_fixed_point::kBound - 4.5) - 112;
#else
  // Within 2^-23 ulp (nearer than the margin less the bound, at least
  // 2^-86.4 relative).
  (void)x;
  return log2_distance < -23;
#endif
}

// The hard cases found by search: the values must be right, and the fast
// path must decline those too near a midpoint for its bound.
TEST(Logarithm, HardCases) { test::check_hard_cases(kLogarithm, test::Function::kLog, must_decline); }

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
