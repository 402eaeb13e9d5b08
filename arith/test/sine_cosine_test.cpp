// arith::sin, cos and sin_cos against MPFR: every value must be the exact
// sine or cosine rounded to nearest even to 64 bits; the fast path's hi + lo
// must stay within its documented 2^-80.5; the rounding test must decline where
// the bound cannot decide and only there (near a midpoint).
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <random>
#include <vector>

#include "arith/sine_cosine.h"
#include "arith/test/exact_reference.h"
#include "arith/test/hard_cases.h"
#include "arith/test/mpfr_real.h"

namespace {

using arith::Real;
using arith::test::hex;
using arith::test::Mpfr;
using arith::test::multiple_of_half_pi;
using arith::test::same_bits;
using arith::test::set_real;
namespace detail = arith::sine_cosine_detail;

enum class Function { kSin, kCos };

// The exact function of x rounded to nearest even to 64 bits.
Real correctly_rounded(Function f, Real x) {
  return arith::test::correctly_rounded(f == Function::kSin ? mpfr_sin : mpfr_cos, x);
}

// log2 of |v.hi + v.lo - |f(x)|| / |f(x)|, the exact value to 300 bits.
double log2_relative_error(Function f, Real x, const detail::DoubleWord& v) {
  Mpfr a(64), exact(300), sum(300);
  set_real(a.get(), x);
  if (f == Function::kSin) mpfr_sin(exact.get(), a.get(), MPFR_RNDN);
  else mpfr_cos(exact.get(), a.get(), MPFR_RNDN);
  mpfr_abs(exact.get(), exact.get(), MPFR_RNDN);
  set_real(sum.get(), v.hi);
  Mpfr lo(64);
  set_real(lo.get(), v.lo);
  mpfr_add(sum.get(), sum.get(), lo.get(), MPFR_RNDN);  // exact at 300 bits
  mpfr_sub(sum.get(), sum.get(), exact.get(), MPFR_RNDN);
  if (mpfr_zero_p(sum.get())) return -1000;
  mpfr_div(sum.get(), sum.get(), exact.get(), MPFR_RNDN);
  mpfr_abs(sum.get(), sum.get(), MPFR_RNDN);
  return mpfr_get_d(sum.get(), MPFR_RNDN) == 0 ? -1000 : std::log2(mpfr_get_d(sum.get(), MPFR_RNDN));
}

// log2 of the distance of the exact |f(x)| from the nearest midpoint between two
// 64-bit values, relative to |f(x)|.
double log2_distance_to_midpoint(Function f, Real x) {
  Mpfr a(64), exact(300), rounded(65), diff(300);
  set_real(a.get(), x);
  if (f == Function::kSin) mpfr_sin(exact.get(), a.get(), MPFR_RNDN);
  else mpfr_cos(exact.get(), a.get(), MPFR_RNDN);
  mpfr_abs(exact.get(), exact.get(), MPFR_RNDN);
  // The midpoints are the 65-bit values whose last bit is 1: round to 65 bits and
  // to 64, the midpoint nearest is the 65-bit neighbour that is not a 64-bit value.
  Mpfr down(64), up(64), mid(300);
  mpfr_set(down.get(), exact.get(), MPFR_RNDD);
  mpfr_set(up.get(), exact.get(), MPFR_RNDU);
  mpfr_add(mid.get(), down.get(), up.get(), MPFR_RNDN);
  mpfr_div_2ui(mid.get(), mid.get(), 1, MPFR_RNDN);
  mpfr_sub(diff.get(), exact.get(), mid.get(), MPFR_RNDN);
  mpfr_div(diff.get(), diff.get(), exact.get(), MPFR_RNDN);
  return std::log2(std::fabs(mpfr_get_d(diff.get(), MPFR_RNDN)));
}

// The fast path's unsigned hi + lo for |sin x| and |cos x|, where x takes it.
struct FastPath {
  bool reduced = false;
  detail::DoubleWord sin_magnitude{}, cos_magnitude{};
};
FastPath fast_path(Real x) {
  FastPath out;
  detail::Reduced r;
  if (detail::tiny(x) || detail::beyond_fast_path(x) || !detail::reduce(x, r)) return out;
  const detail::SineCosineWords w = detail::sine_cosine_of_magnitude(r);
  out.reduced = true;
  out.sin_magnitude = r.quadrant & 1U ? w.cos : w.sin;
  out.cos_magnitude = r.quadrant & 1U ? w.sin : w.cos;
  return out;
}

// Checks every function at x; counts what the fast path did.
struct Tally {
  long arguments = 0, not_reduced = 0, declined_sin = 0, declined_cos = 0;
  double worst_log2_error = -1000;
  int failures = 0;

  void check(Real x) {
    ++arguments;
    const Real sin_expected = correctly_rounded(Function::kSin, x);
    const Real cos_expected = correctly_rounded(Function::kCos, x);
    const Real s = arith::sin(x), c = arith::cos(x);
    const arith::SineCosine both = arith::sin_cos(x);
    if (!same_bits(s, sin_expected) || !same_bits(both.sin, sin_expected)) fail("sin", x, s, both.sin, sin_expected);
    if (!same_bits(c, cos_expected) || !same_bits(both.cos, cos_expected)) fail("cos", x, c, both.cos, cos_expected);
    // The plot's way, from a double, wherever x is one.
    if (const double d = static_cast<double>(x); Real(d) == x || arith::isnan(x)) {
      const arith::SineCosine of_double = arith::sin_cos_of_double(d);
      if (!same_bits(of_double.sin, sin_expected)) fail("sin", x, s, of_double.sin, sin_expected);
      if (!same_bits(of_double.cos, cos_expected)) fail("cos", x, c, of_double.cos, cos_expected);
    }

    const FastPath fast = fast_path(x);
    if (!fast.reduced) {
      if (!detail::tiny(x)) ++not_reduced;
      return;
    }
    check_fast(Function::kSin, x, fast.sin_magnitude, declined_sin);
    check_fast(Function::kCos, x, fast.cos_magnitude, declined_cos);
  }

  void check_fast(Function f, Real x, const detail::DoubleWord& v, long& declined) {
    const double error = log2_relative_error(f, x, v);
    if (error > worst_log2_error) worst_log2_error = error;
    if (error >= -80.5) fail_bound(f, x, error);
    if (!detail::decided(v)) {
      ++declined;
      // A decline is only right close to a midpoint: the bound 2^-79 with
      // the allowance on either side, as seen from the computed hi + lo.
      const double distance = log2_distance_to_midpoint(f, x);
      if (distance > -76) {
        ADD_FAILURE() << "declined far from a midpoint: " << (f == Function::kSin ? "sin" : "cos") << " of "
                      << hex(x) << ", distance 2^" << distance;
        ++failures;
      }
    }
  }

  void fail(const char* what, Real x, Real alone, Real paired, Real expected) {
    if (++failures > 20) return;
    ADD_FAILURE() << what << " of " << hex(x) << ": " << hex(alone) << " alone, " << hex(paired)
                  << " from sin_cos, expected " << hex(expected);
  }
  void fail_bound(Function f, Real x, double error) {
    if (++failures > 20) return;
    ADD_FAILURE() << (f == Function::kSin ? "sin" : "cos") << " of " << hex(x) << ": fast path error 2^" << error
                  << " exceeds 2^-80.5";
  }

  void report(const char* name) const {
    std::cout << name << ": " << arguments << " arguments, " << not_reduced << " not reduced (beyond 2^31 or near"
              << " a multiple of pi/2), declined " << declined_sin << " sines and " << declined_cos
              << " cosines; worst fast-path error 2^" << worst_log2_error << "\n";
  }
};

TEST(SineCosine, Edges) {
  const Real pi_over_4 = 0xC90FDAA22168C235p-64L;  // pi/4 rounded up
  std::vector<Real> xs = {0.0L,
                          -0.0L,
                          0x1p-16445L,  // the least subnormal
                          -0x1p-16400L,
                          0x1p-16382L,
                          0x1p-100L,
                          0x1.fffffffffffffffep-33L,  // the last argument below 2^-32
                          0x1p-32L,
                          -0x1p-32L,
                          0x1.0000000000000002p-32L,
                          pi_over_4,
                          pi_over_4 - 0x1p-64L,
                          pi_over_4 - 0x1p-63L,
                          pi_over_4 + 0x1p-64L,
                          -pi_over_4,
                          0x1p31L,
                          -0x1p31L,
                          0x1.fffffffffffffffep30L,
                          0x1p31L + 0x1p-32L,  // beyond: the exact path
                          0x1p40L,
                          Real(1e300) * 1e300,
                          1.0L,
                          2.0L,
                          3.0L,
                          6.0L};
  // The 64-bit neighbours of multiples of pi/2, small and close to 2^31: the
  // reduction declines for the nearest (within 2^-40), computes the others.
  for (long long m : {1LL, 2LL, 3LL, 4LL, 5LL, 7LL, 1000LL, 1367130550LL, 1367130551LL, -1367130551LL}) {
    const Real nearest = multiple_of_half_pi(m);
    for (const Real x : arith::test::around(nearest, 3)) xs.push_back(x);
    xs.push_back(static_cast<double>(nearest));
  }
  Tally tally;
  for (const Real x : xs) tally.check(x);
  EXPECT_EQ(tally.failures, 0);
  // Signed zero, and the tiny arguments' shortcut.
  EXPECT_TRUE(same_bits(arith::sin(-0.0L), -0.0L));
  EXPECT_TRUE(same_bits(arith::sin_cos(-0.0L).sin, -0.0L));
  EXPECT_TRUE(same_bits(arith::cos(-0.0L), 1.0L));
  EXPECT_TRUE(same_bits(arith::sin(0x1p-16445L), 0x1p-16445L));
  tally.report("edges");
}

// The nearest 64-bit argument to a multiple of pi/2 below 2^17 leaves r below
// 2^-40 (its last place is at most 2^-47): the reduction declines it, and the value still comes right from the exact path.
TEST(SineCosine, ReductionDeclinesNearMultiplesOfHalfPi) {
  for (long long m : {1LL, -2LL, 3LL, 1000LL, 65536LL}) {
    const Real x = multiple_of_half_pi(m);
    detail::Reduced r;
    EXPECT_FALSE(detail::reduce(x, r)) << m;
    EXPECT_TRUE(same_bits(arith::sin(x), correctly_rounded(Function::kSin, x))) << m;
    EXPECT_TRUE(same_bits(arith::cos(x), correctly_rounded(Function::kCos, x))) << m;
  }
  // A little further off, 2^-39, the reduction goes ahead.
  detail::Reduced r;
  EXPECT_TRUE(detail::reduce(0xC90FDAA22168C235p-63L + 0x1p-39L, r));
  EXPECT_TRUE(detail::reduce(0xC90FDAA22168C235p-63L - 0x1p-39L, r));
}

// The rounding test on hand-made sums: a midpoint lies half a gap from hi, and
// below a power of two the gap is half as wide.
TEST(SineCosine, RoundingTestDeclinesOnlyNearAMidpoint) {
  struct Case {
    Real hi, lo;
    bool decided;
  };
  const Real u = 0x1p-64L;
  const Real odd = 1.0L + 0x1p-63L;  // gaps of 2^-63 on both sides
  const Case cases[] = {
      {odd, 0, true},
      {odd, u - 0x1p-76L, true},   // half gap 2^-64, allowance 2^-79: clear
      {odd, u - 0x1p-80L, false},  // within the allowance of the midpoint
      {odd, -(u - 0x1p-80L), false},
      {odd, -(u - 0x1p-76L), true},
      {1.0L, u - 0x1p-76L, true},  // above 1 the half gap is 2^-64
      {1.0L, u - 0x1p-80L, false},
      {1.0L, -(u / 2 - 0x1p-76L), true},  // below 1 it is 2^-65
      {1.0L, -(u / 2 - 0x1p-80L), false},
      {-odd, -(u - 0x1p-80L), false},  // the same with the sign of the value
      {-odd, u - 0x1p-76L, true},
      {0x1p-20L, 0x1p-84L - 0x1p-100L, false},  // scaled with hi
      {0x1p-20L, 0x1p-84L - 0x1p-96L, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(detail::decided({c.hi, c.lo}), c.decided) << hex(c.hi) << " + " << hex(c.lo);
}

// Every breakpoint of the table against MPFR: 64 + 53 bits of sin and cos of
// j/512, the 64 as two halves of 32 bits, the tails, and the pieces of pi/2.
TEST(SineCosine, TableMatchesMpfr) {
  for (int j = 0; j < detail::kBreakpoints; ++j) {
    const detail::Breakpoint& p = detail::kBreakpoint[j];
    for (const Function f : {Function::kSin, Function::kCos}) {
      const double upper = f == Function::kSin ? p.sin_upper : p.cos_upper;
      const double lower = f == Function::kSin ? p.sin_lower : p.cos_lower;
      const double low = f == Function::kSin ? p.sin_low : p.cos_low;
      const double tail = f == Function::kSin ? p.sin_tail : p.cos_tail;
      const Real high = Real(upper) + lower;
      Mpfr a(64), exact(300), sum(300);
      mpfr_set_si_2exp(a.get(), j, -9, MPFR_RNDN);
      if (f == Function::kSin) mpfr_sin(exact.get(), a.get(), MPFR_RNDN);
      else mpfr_cos(exact.get(), a.get(), MPFR_RNDN);
      set_real(sum.get(), high);
      mpfr_add_d(sum.get(), sum.get(), low, MPFR_RNDN);
      mpfr_sub(sum.get(), sum.get(), exact.get(), MPFR_RNDN);
      if (j > 0 || f == Function::kCos) {
        mpfr_div(sum.get(), sum.get(), exact.get(), MPFR_RNDN);
        EXPECT_LT(std::fabs(mpfr_get_d(sum.get(), MPFR_RNDN)), 0x1p-116) << j;
      } else {
        EXPECT_TRUE(mpfr_zero_p(sum.get()));
      }
      // The halves: 32 bits each, and high their sum exactly, rounded to 64 bits.
      for (const double half : {upper, lower})
        if (half != 0) {
          EXPECT_EQ(std::fmod(std::ldexp(half, 31 - std::ilogb(half)), 1.0), 0.0) << j;
        }
      EXPECT_LE(Real(std::fabs(lower)), arith::fabs(high) * 0x1p-32L) << j;
      EXPECT_LE(Real(std::fabs(low)), arith::fabs(high) * 0x1p-64L) << j;
      // The tail: all but the upper half, to 53 bits.
      mpfr_set_d(sum.get(), upper, MPFR_RNDN);
      mpfr_add_d(sum.get(), sum.get(), tail, MPFR_RNDN);
      mpfr_sub(sum.get(), sum.get(), exact.get(), MPFR_RNDN);
      EXPECT_LE(std::fabs(mpfr_get_d(sum.get(), MPFR_RNDN)), std::fabs(tail) * 0x1p-53 + 0x1p-117) << j;
    }
  }
  Mpfr half_pi(300), sum(300), piece(64);
  mpfr_const_pi(half_pi.get(), MPFR_RNDN);
  mpfr_div_2ui(half_pi.get(), half_pi.get(), 1, MPFR_RNDN);
  mpfr_set_ui(sum.get(), 0, MPFR_RNDN);
  for (const Real part : {detail::kPiOver2Part1, detail::kPiOver2Part2, detail::kPiOver2Part3, detail::kPiOver2Part4}) {
    set_real(piece.get(), part);
    mpfr_add(sum.get(), sum.get(), piece.get(), MPFR_RNDN);
  }
  mpfr_sub(sum.get(), sum.get(), half_pi.get(), MPFR_RNDN);
  EXPECT_LT(std::fabs(mpfr_get_d(sum.get(), MPFR_RNDN)), 0x1p-158);
  for (const Real part : {detail::kPiOver2Part1, detail::kPiOver2Part2, detail::kPiOver2Part3})
    EXPECT_EQ(arith::to_bits(part).significand << 32, 0u) << hex(part);  // at most 32 significant bits
}

// The hard cases found by search: the values must be right, and wherever the
// exact value lies within 2^-18 ulp of a midpoint, nearer than the bound and
// the allowance can tell apart, the fast path must have declined.
TEST(SineCosine, HardCases) {
  Tally tally;
  int must_decline = 0;
  for (const arith::test::HardCase& c : arith::test::kHardCases) {
    if (c.function != arith::test::Function::kSin && c.function != arith::test::Function::kCos) continue;
    const Real x = arith::test::argument(c);
    tally.check(x);
    const FastPath fast = fast_path(x);
    if (c.log2_distance < -18 && fast.reduced) {
      ++must_decline;
      const bool sine = c.function == arith::test::Function::kSin;
      EXPECT_FALSE(detail::decided(sine ? fast.sin_magnitude : fast.cos_magnitude))
          << arith::test::name(c.function) << " of " << hex(x);
    }
  }
  EXPECT_GT(must_decline, 0);  // the table holds such cases
  // The arguments nearest multiples of pi/2 within the programs' range.
  for (const arith::test::NearHalfPiMultiple& c : arith::test::kNearHalfPiMultiples) {
    const Real x = arith::test::argument(c);
    if (arith::fabs(x) <= 0x1p31L) tally.check(x);
  }
  EXPECT_EQ(tally.failures, 0);
  tally.report("hard cases");
}

// The random sweeps; SINE_COSINE_SWEEP=long multiplies their length by 100.
long sweep_length(long quick) {
  const char* mode = std::getenv("SINE_COSINE_SWEEP");
  return arith::test::sweep_count(mode && std::strcmp(mode, "long") == 0 ? quick * 100 : quick);
}

TEST(SineCosine, RandomArgumentsOverTheWholeRange) {
  std::mt19937_64 random(2026);
  std::uniform_int_distribution<std::uint64_t> bits;
  std::uniform_int_distribution<int> exponent(-45, 31);
  Tally tally;
  const long n = sweep_length(20000);
  for (long i = 0; i < n; ++i) {
    // Log-uniform magnitudes up to 2^31, random significands and signs.
    const std::uint64_t b = bits(random);
    const Real x = arith::from_bits({b | 0x8000000000000000ULL,
                                     static_cast<std::uint16_t>((arith::kExponentBias + exponent(random)) |
                                                                (b & 1 ? 0x8000 : 0))});
    tally.check(x);
  }
  std::uniform_real_distribution<double> moderate(-64.0, 64.0);
  for (long i = 0; i < n; ++i) {
    const double base = moderate(random);
    tally.check(base + Real(bits(random) >> 11) * 0x1p-110L);  // 64 bits, not 53
  }
  std::uniform_real_distribution<double> beyond(2147483648.0, 1e12);
  for (long i = 0; i < n / 100; ++i) tally.check(beyond(random));
  EXPECT_EQ(tally.failures, 0);
  tally.report("random");
}

// Angles as the programs form them: vortell's plotted angle, stored as a double,
// (offset + sector) / order * 2pi and its mirror 2pi / order - angle, and its
// palette's frequency * (i / 254 + phase) * 2pi; miranth's palette t + phase.
TEST(SineCosine, AnglesOfThePrograms) {
  const double two_pi = 6.283185307179586;
  std::mt19937_64 random(31);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  std::uniform_int_distribution<int> order(2, 12);
  Tally tally;
  const long n = sweep_length(20000);
  for (long i = 0; i < n; ++i) {
    const int m = order(random);
    const int sector = static_cast<int>(m * uniform(random));
    // Mostly a spread of the frame below one sector, sometimes none at all, as
    // for the top row of the frame, which gives the multiples of 2pi/m exactly.
    const double offset = i % 16 == 0 ? 0.0 : uniform(random) * (i % 3 == 0 ? 1e-6 : 1.0);
    double angle = static_cast<double>((Real(offset) + sector) / m * two_pi);
    if (m % 2 == 0 && sector % 2 == 0) angle = static_cast<double>(Real(two_pi) / m - angle);
    tally.check(angle);
    // A point strayed far out of the frame.
    if (i % 8 == 0) tally.check(static_cast<double>(Real(angle) * (1 << (i % 24))));
  }
  for (int frequency = 1; frequency <= 3; ++frequency)
    for (int k = 0; k < n / 200; ++k) {
      const double phase = uniform(random);
      for (int j = 0; j < 254; j += 9) tally.check(Real(frequency) * (Real(j) / 254 + phase) * two_pi);
    }
  for (int k = 0; k < n / 20; ++k) {
    const Real t = Real(0.02464f) * k;
    tally.check(t);
    tally.check(t + Real(4.1888f));
    tally.check(t + Real(2.0944f));
  }
  EXPECT_EQ(tally.failures, 0);
  tally.report("program angles");
}

}  // namespace
