// arith::exponential against MPFR: the edges of its fast path and of the
// format, the error bound of the fast path's hi + lo, and sweeps over the
// arguments miranth gives (twice a single-precision sum below 32) and over
// every exponent, counting how often the fast path declines.
#include "arith/exponential.h"

#include <gtest/gtest.h>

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
using test::next_up;

bool fast_exponential(Real x, Real& y) { return exponential_detail::fast_path(x, y); }
constexpr Real kFastLimit = exponential_detail::kFastLimit;
const test::Tested kExponential{
    "exponential", mpfr_exp, [](Real x) { return exponential(x); }, fast_exponential, [](Real) { return true; },
    kFastLimit};

// The last x (between lo and hi) at which `before(exp(x))` holds, by bisection
// on MPFR's rounded value.
template <class P>
Real last_where(Real lo, Real hi, P before) {
  while (next_up(lo) != hi) {
    const Real mid = lo + (hi - lo) / 2;
    (before(test::mpfr_exp_value(mid)) ? lo : hi) = mid;
  }
  return lo;
}

TEST(Exponential, EdgesOfTheFormatAndOfTheFastPath) {
  Comparison c(kExponential);
  const Real ln2 = 0xb17217f7d1cf79acp-64L;
  // Zero, the tiniest arguments (e^x rounds to 1 below 2^-64 and -2^-65), the
  // points where 1 + x and 1 - x/2 stop rounding to 1.
  for (Real x : {0.0L, 0x1p-16445L, 0x1p-16382L, 0x1p-200L, 0x1p-66L, 0x1p-65L, 0x1p-64L, 0x1p-63L, 0x1p-32L, 0.5L,
                 1.0L, 2.0L, 64.0L})
    for (Real s : {1.0L, -1.0L}) c.check_around(s * x, 3);
  // Multiples of ln2/65536 and their halves, where the table indices and k
  // change.
  for (int k = -300000; k <= 300000; k += 173) {
    c.check_around(k * (ln2 / 65536), 2);
    c.check_around((Real(k) + 0.5L) * (ln2 / 65536), 2);
  }
  // The ends of the fast path.
  c.check_around(kFastLimit, 4);
  c.check_around(-kFastLimit, 4);
  // The largest finite result and the first ∞; the least normal result, the
  // last non-zero one (half the least subnormal) and subnormal results between.
  const Real inf = std::numeric_limits<Real>::infinity();
  const Real last_finite = last_where(11356.0L, 11357.0L, [&](Real y) { return y != inf; });
  const Real first_normal = last_where(-11356.0L, -11354.0L, [](Real y) { return y < 0x1p-16382L; });
  const Real last_nonzero = last_where(-11400.0L, -11398.0L, [](Real y) { return y == 0; });
  EXPECT_TRUE(test::same_bits(test::mpfr_exp_value(next_up(last_nonzero)), std::numeric_limits<Real>::denorm_min()));
  for (Real x : {last_finite, first_normal, last_nonzero, Real(11357.0L), Real(-11400.0L), Real(-11370.0L)})
    c.check_around(x, 4);
  for (Real x = -11399.0L; x < -11354.0L; x += Real(37) / 100) c.check(x);
  // Far beyond, the infinities and NaN.
  for (Real x : {Real(11357.0L), Real(20000.0L), Real(0x1p100L), inf, std::numeric_limits<Real>::max(),
                 std::numeric_limits<Real>::quiet_NaN()}) {
    c.check(x);
    c.check(-x);
  }
  EXPECT_EQ(c.differing, 0);
  EXPECT_TRUE(test::same_bits(exponential(-0.0L), 1.0L));
  EXPECT_FALSE(signbit(exponential(-inf)));
}

// The fast path's hi + lo against the exact value: within its stated 2^-79.
TEST(Exponential, FastPathErrorBound) {
  std::mt19937_64 random(89);
  double worst = 0;
  Real worst_x = 0;
  for (long i = 0; i < test::sweep_count(200000); ++i) {
    const std::uint64_t bits = random();
    // every exponent from 2^-70 to the fast path's limit, either sign
    const int exponent = 0x3fb9 + static_cast<int>((bits >> 1) % (0x400c - 0x3fb9 + 1));
    Real x = make_real(bits & 1, exponent, random() | test::kIntegerBit);
    if (i % 2) x = 2 * Real(static_cast<float>(std::ldexp(static_cast<double>(random() >> 11), -53) * 64 - 32));
    if (!(fabs(x) <= kFastLimit)) continue;
    const exponential_detail::Estimate e = exponential_detail::estimate(x);
    const double error = test::relative_error(mpfr_exp, x, e.hi, e.lo, e.exponent);
    if (error > worst) worst = error, worst_x = x;
  }
  std::printf("largest relative error of hi + lo: 2^%.2f at x = %s\n", std::log2(worst), hex(worst_x).c_str());
  EXPECT_LT(worst, 0x1p-79);
}

// The hard cases found by search: the values must be right, and wherever the
// exact value lies within 2^-16 ulp of a midpoint (nearer than the test's
// margin less the bound, 2^-79 relative), the fast path must decline.
TEST(Exponential, HardCases) {
  test::check_hard_cases(kExponential, test::Function::kExp, [](Real, double log2_distance) { return log2_distance < -16; });
}

// Arguments as the network gives them: twice a single-precision sum in
// (-32, 32), and values over every exponent the fast path takes.
void network_sweep(long count, std::uint64_t seed) {
  std::uniform_real_distribution<float> sum(-32.0f, 32.0f);
  test::sweep(kExponential, "network arguments", count, seed, 2000,
              [&](std::mt19937_64& random) { return 2 * Real(sum(random)); });
}
void exponent_sweep(long count, std::uint64_t seed) {
  test::sweep(kExponential, "every exponent", count, seed, 2000, [](std::mt19937_64& random) {
    const std::uint64_t bits = random();
    // 2^-70 ... 2^14, either sign: beyond the fast path too, up to ∞ and 0
    const int exponent = 0x3fb9 + static_cast<int>((bits >> 1) % (0x400d - 0x3fb9 + 1));
    return make_real(bits & 1, exponent, random() | test::kIntegerBit);
  });
}

TEST(Exponential, NetworkArguments) { network_sweep(test::sweep_count(1000000), 2025); }
TEST(Exponential, EveryExponent) { exponent_sweep(test::sweep_count(1000000), 2026); }

TEST(ExponentialSlow, LongSweeps) {
  if (!test::long_sweeps()) GTEST_SKIP() << "set ARITH_LONG_SWEEPS=1 to run";
  network_sweep(40000000, 7);
  exponent_sweep(40000000, 8);
}

}  // namespace
}  // namespace arith
