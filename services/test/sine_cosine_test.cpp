// sine_cosine must give the library's sinl and cosl bit for bit: at the edges
// of its own path, where the quadrant changes, at its largest arguments, and
// over dense sweeps of the angles it takes.
#include "sine_cosine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "long_double_bits.h"
#include "numbers.h"

namespace svc {
namespace {

using test::hex;
using test::make_real;
using test::Real;
using test::same_bits;

// The library's values, one function each, so that nothing merges them into
// sincosl: the test compares sinl and cosl themselves.
[[gnu::noinline]] Real library_sin(Real x) { return std::sin(x); }
[[gnu::noinline]] Real library_cos(Real x) { return std::cos(x); }

// Compares sine_cosine(x) with the library; counts the arguments the moderate
// path took and reports the first few that differ.
class Comparison {
 public:
  void check(Real x) {
    ++checked;
    SineCosine fast{};
    if (sine_cosine_of_moderate_angle(x, fast)) {
      ++taken;
      compare(x, fast, "moderate path");
    }
    compare(x, sine_cosine(x), "sine_cosine");
    // The same angle held in a double, where it is one.
    const double d = static_cast<double>(x);
    if (static_cast<Real>(d) == x && !std::isnan(x)) {
      SineCosine from_double{};
      if (sine_cosine_of_moderate_angle(d, from_double) != sine_cosine_of_moderate_angle(x, fast))
        ADD_FAILURE() << "double and long double paths disagree on taking " << hex(x);
      else if (sine_cosine_of_moderate_angle(d, from_double))
        compare(x, from_double, "moderate path of a double");
      compare(x, sine_cosine(d), "sine_cosine of a double");
    }
  }
  long checked = 0, taken = 0, differing = 0;

 private:
  void compare(Real x, const SineCosine& got, const char* what) {
    const Real s = library_sin(x), c = library_cos(x);
    if (same_bits(got.sin, s) && same_bits(got.cos, c)) return;
    if (++differing <= 10)
      ADD_FAILURE() << what << " at x = " << hex(x) << ": sin " << hex(got.sin) << " vs " << hex(s) << ", cos "
                    << hex(got.cos) << " vs " << hex(c);
  }
};

struct EdgeCase {
  const char* name;
  Real x;
  bool moderate;  // whether the moderate path takes it
};

TEST(SineCosine, EdgesOfTheModeratePath) {
  const Real two32 = 4294967296.0L;
  const EdgeCase cases[] = {
      // sincosl's own bound of the unreduced range: pi/4 ~ 0x3ffe:c90fdaa2:2168c235,
      // with every significand up to 0xc90fdaa2ffffffff taken as below it.
      {"largest unreduced", make_real(false, 0x3ffe, 0xc90fdaa2ffffffffULL), false},
      {"smallest reduced", make_real(false, 0x3ffe, 0xc90fdaa300000000ULL), true},
      {"-largest unreduced", make_real(true, 0x3ffe, 0xc90fdaa2ffffffffULL), false},
      {"-smallest reduced", make_real(true, 0x3ffe, 0xc90fdaa300000000ULL), true},
      {"largest unreduced double", make_real(false, 0x3ffe, 0xc90fdaa2fffff800ULL), false},
      {"largest significand at 2^-1", make_real(false, 0x3ffe, 0xffffffffffffffffULL), true},
      {"1", 1.0L, true},
      {"2^31, the largest angle with a sine", 2147483648.0L, true},
      {"-2^31", -2147483648.0L, true},
      {"below 2^32", std::nextafter(two32, 0.0L), true},
      {"-below 2^32", -std::nextafter(two32, 0.0L), true},
      {"2^32", two32, false},
      {"-2^32", -two32, false},
      {"2^40", 1099511627776.0L, false},
      {"zero", 0.0L, false},
      {"-zero", -0.0L, false},
      {"tiny", 1e-4000L, false},
      {"denormal", std::numeric_limits<Real>::denorm_min(), false},
      {"0.1", 0.1L, false},
      {"infinity", std::numeric_limits<Real>::infinity(), false},
      {"-infinity", -std::numeric_limits<Real>::infinity(), false},
      {"NaN", std::numeric_limits<Real>::quiet_NaN(), false},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    SineCosine out{};
    EXPECT_EQ(sine_cosine_of_moderate_angle(c.x, out), c.moderate);
    Comparison comparison;
    comparison.check(c.x);
    EXPECT_EQ(comparison.differing, 0);
  }
}

// Every power of two the path takes, where the chunking of the significand
// shifts against the digits of 2/pi, with its neighbours on both sides.
TEST(SineCosine, PowersOfTwoAndTheirNeighbours) {
  Comparison comparison;
  for (int e = 0; e <= 32; ++e) {
    const Real p = std::ldexp(1.0L, e);
    Real below = p, above = p;
    for (int step = 0; step < 4; ++step) {
      for (Real x : {below, above}) {
        comparison.check(x);
        comparison.check(-x);
      }
      below = std::nextafter(below, 0.0L);
      above = std::nextafter(above, 2 * p);
    }
  }
  EXPECT_EQ(comparison.differing, 0);
  EXPECT_GT(comparison.taken, comparison.checked * 9 / 10);
}

// k·pi/4 and k·pi/2, rounded to long double and stepped by up to 8 ulps either
// way: the quadrant changes and the reduced argument is at its smallest, in
// the polynomial's small branch, of either sign.
TEST(SineCosine, QuadrantChanges) {
  // pi/4 = hi + lo, hi with 32 significant bits, so that k·hi is exact.
  const Real quarter_pi_hi = 0x1.921fb544p-1L;
  const Real quarter_pi_lo = 0x8.5a308d313198a2ep-38L + 0xd.c1cd129024e088ap-108L;
  Comparison comparison;
  auto near_multiple = [&](std::uint64_t k) {
    Real x = static_cast<Real>(k) * quarter_pi_hi + static_cast<Real>(k) * quarter_pi_lo;
    Real below = x, above = x;
    for (int step = 0; step <= 8; ++step) {
      comparison.check(below);
      comparison.check(above);
      comparison.check(-below);
      comparison.check(-above);
      below = std::nextafter(below, 0.0L);
      above = std::nextafter(above, 1e30L);
    }
  };
  for (std::uint64_t k = 1; k <= 4000; ++k) near_multiple(k);
  // The largest multiples below 2^31 and 2^32, and random ones between.
  for (std::uint64_t k = 2734261101ULL - 200; k <= 2734261101ULL; ++k) near_multiple(k);
  for (std::uint64_t k = 5468522203ULL - 200; k <= 5468522203ULL; ++k) near_multiple(k);
  std::mt19937_64 random(4);
  for (int i = 0; i < 20000; ++i) near_multiple(1 + random() % 5468522203ULL);
  EXPECT_EQ(comparison.differing, 0);
  // Within about |x|·2^-47 of a multiple of pi/2 the library takes more digits
  // of 2/pi and the path declines: both sides are covered here.
  EXPECT_GT(comparison.taken, comparison.checked / 3);
  EXPECT_LT(comparison.taken, comparison.checked * 2 / 3);
}

// A million angles as the plot forms them (doubles, mostly within two turns),
// and a million long doubles over every exponent and significand the path
// takes, of either sign.
// Angles a little off a multiple of pi/2, |x| < 2^14: reduced to 2^-20 … 2^-46,
// where the path still takes them down to about |x|·2^-47 and, below 2^-33,
// the kernels give x and 1 without their polynomials.
TEST(SineCosine, ReducedAnglesNearZero) {
  const Real half_pi_hi = 2 * 0x1.921fb544p-1L;
  const Real half_pi_lo = 2 * (0x8.5a308d313198a2ep-38L + 0xd.c1cd129024e088ap-108L);
  Comparison comparison;
  long tiny_taken = 0;
  for (std::uint64_t k = 1; k < 10430; k += 7) {
    const Real multiple = static_cast<Real>(k) * half_pi_hi + static_cast<Real>(k) * half_pi_lo;
    for (int e = 20; e <= 46; ++e) {
      for (const Real x : {multiple + std::ldexp(1.0L, -e), multiple - std::ldexp(1.0L, -e)}) {
        const long before = comparison.taken;
        comparison.check(x);
        comparison.check(-x);
        if (e > 34) tiny_taken += comparison.taken - before;
      }
    }
  }
  EXPECT_EQ(comparison.differing, 0);
  EXPECT_GT(tiny_taken, 1000) << "too few reduced angles below 2^-33 on the path";
  EXPECT_LT(comparison.taken, comparison.checked) << "the path never declined near a multiple";
}

// The table index is the floor of the kernels' product for any first guess:
// at every boundary of the table, a few ulps either side, with guesses up to
// two entries off.
TEST(SineCosine, TableIndexForAnyGuess) {
  using sine_cosine_detail::table_index;
  for (int i = 0; i <= 82; ++i) {
    Real x = 0.14453125L + i / 128.0L;
    for (int step = 0; step < 4; ++step) x = std::nextafter(x, 0.0L);
    for (int step = 0; step < 8; ++step, x = std::nextafter(x, 1.0L)) {
      if (x < 0.1484375L) continue;
      const int expected = static_cast<int>(std::floor(128 * (x - (0.1484375L - 1.0L / 256.0L))));
      for (const int off : {-2, -1, 0, 1, 2})
        EXPECT_EQ(table_index(x, static_cast<double>(x) + off / 128.0), expected)
            << "at " << hex(x) << " with the guess " << off << " entries off";
    }
  }
}

TEST(SineCosine, DenseSweepOfTheModerateRange) {
  std::mt19937_64 random(2024);
  Comparison plotted;
  std::uniform_real_distribution<double> turn(-14.0, 14.0);
  for (int i = 0; i < 1000000; ++i) plotted.check(static_cast<double>(turn(random)));
  EXPECT_EQ(plotted.differing, 0);
  EXPECT_GT(plotted.taken, plotted.checked * 9 / 10);

  Comparison all_exponents;
  for (int i = 0; i < 1000000; ++i) {
    const std::uint64_t bits = random();
    const std::uint16_t exponent = static_cast<std::uint16_t>(0x3ffe + (bits >> 1) % 33);
    all_exponents.check(make_real(bits & 1, exponent, random() | 0x8000000000000000ULL));
  }
  EXPECT_EQ(all_exponents.differing, 0);
  EXPECT_GT(all_exponents.taken, all_exponents.checked * 9 / 10);
}

template <class Angle>
void expect_cos_fault(Angle x) {
  try {
    sin_cos(x);
    ADD_FAILURE() << "no fault at " << hex(x);
  } catch (const Fault& f) {
    EXPECT_EQ(f.message(), kIllegalFunctionCall);
    EXPECT_EQ(f.place(), "cos");
  }
}

TEST(SineCosine, FaultOutsideTheSineRangeAsCos) {
  for (Real x : {2147483648.5L, -2147483649.0L, std::numeric_limits<Real>::infinity(),
                 std::numeric_limits<Real>::quiet_NaN()})
    expect_cos_fault(x);
  for (double x : {2147483648.5, -2147483649.0, -std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::quiet_NaN()})
    expect_cos_fault(x);
  EXPECT_TRUE(same_bits(sin_cos(2147483648.0L).sin, std::sin(2147483648.0L)));
  EXPECT_TRUE(same_bits(sin_cos(-2147483648.0).cos, std::cos(-2147483648.0L)));
}

}  // namespace
}  // namespace svc
