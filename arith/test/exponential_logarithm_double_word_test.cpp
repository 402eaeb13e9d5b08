// The rounding test of the exponential and the logarithm: it must decide only
// where every number within the bound rounds to one value (ties to even
// included), and must decide where a margin of twice the error leaves no
// doubt; checked at ties, below powers of two, and on random pairs against
// MPFR's rounding of the interval's ends.
#include "arith/exponential_logarithm_double_word.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>

#include "arith/test/exponential_logarithm_reference.h"

namespace arith {
namespace {

using double_word::round_if_decided;

struct Case {
  const char* name;
  Real hi, lo, error;
  bool decided;
  Real result;
};

TEST(RoundingTest, TiesPowersOfTwoAndMargins) {
  const Real ulp1 = 0x1p-63L;  // the ulp of [1, 2)
  const Case cases[] = {
      {"exact tie, even below", 1.0L, ulp1 / 2, 0, true, 1.0L},
      {"exact tie, even above", 1.0L + ulp1, ulp1 / 2, 0, true, 1.0L + 2 * ulp1},
      {"tie within the error", 1.0L, ulp1 / 2, 0x1p-90L, false, 0},
      {"just below a tie, clear", 1.0L, ulp1 / 2 - 0x1p-80L, 0x1p-82L, true, 1.0L},
      {"just below a tie, unclear", 1.0L, ulp1 / 2 - 0x1p-80L, 0x1p-79L, false, 0},
      {"just above a tie, clear", 1.0L, ulp1 / 2 + 0x1p-80L, 0x1p-82L, true, 1.0L + ulp1},
      {"below 2: the tie is a quarter ulp", 2.0L, -ulp1 / 2, 0, true, 2.0L},
      {"below 2, past the tie", 2.0L, -ulp1 / 2 - 0x1p-80L, 0x1p-82L, true, 2.0L - ulp1},
      {"below 2, unclear", 2.0L, -ulp1 / 2 - 0x1p-80L, 0x1p-79L, false, 0},
      {"above 2: half an ulp of 2 is a tie", 2.0L, ulp1, 0x1p-85L, false, 0},
      {"negative", -3.0L, 0x1p-70L, 0x1p-80L, true, -3.0L},
      {"zero", 0.0L, 0.0L, 0.0L, true, 0.0L},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Real y = 12345;
    EXPECT_EQ(round_if_decided(c.hi, c.lo, c.error, y), c.decided);
    if (c.decided) {
      EXPECT_EQ(y, c.result);
    }
  }
}

// MPFR's rounding of hi + lo + t·error to 64 bits (t = -1, 0, 1), exactly.
Real rounded_end(Real hi, Real lo, Real error, int t) {
  test::Mpfr s(400), part(400);
  test::set_real(s.get(), hi);
  test::set_real(part.get(), lo);
  mpfr_add(s.get(), s.get(), part.get(), MPFR_RNDN);
  test::set_real(part.get(), error);
  mpfr_mul_si(part.get(), part.get(), t, MPFR_RNDN);
  mpfr_add(s.get(), s.get(), part.get(), MPFR_RNDN);
  return test::rounded_to_real(s.get());
}

TEST(RoundingTest, AgainstExactRoundingOfTheEnds) {
  std::mt19937_64 random(64);
  long decided = 0, undecided = 0;
  const long n = test::sweep_count(200000);
  for (long i = 0; i < n; ++i) {
    const int biased = 0x3ff0 + static_cast<int>(random() % 32);
    const Real hi = test::make_real(random() & 1, biased, random() | test::kIntegerBit);
    const Real ulp = scale(Real(1), biased - kExponentBias - 63);
    // lo near a tie (or below a power of two, a quarter), some way off
    const Real offset = scale(Real(static_cast<std::int32_t>(random())), -static_cast<int>(random() % 40) - 31);
    const Real lo = (random() % 3 ? ulp / 2 : random() % 2 ? ulp / 4 : 0) * ((random() & 1) ? 1 : -1) + offset * ulp;
    const Real error = scale(ulp, -static_cast<int>(random() % 40) - 2);
    Real y = 0;
    const bool d = round_if_decided(hi, lo, error, y);
    // The bound the test may assume: error less the slack it asks for.
    const Real bound = error / 2;
    const Real low_end = rounded_end(hi, lo, bound, -1), high_end = rounded_end(hi, lo, bound, 1);
    if (d) {
      ++decided;
      ASSERT_TRUE(low_end == y && high_end == y) << test::hex(hi) << " + " << test::hex(lo) << " ± " << test::hex(error);
    } else {
      ++undecided;
      // Declined only where a margin of twice the error leaves a doubt.
      ASSERT_FALSE(rounded_end(hi, lo, 2 * error, -1) == rounded_end(hi, lo, 2 * error, 1))
          << test::hex(hi) << " + " << test::hex(lo) << " ± " << test::hex(error);
    }
  }
  std::printf("%ld pairs: %ld decided, %ld declined\n", n, decided, undecided);
  // Both outcomes, each well above a few in a thousand of the pairs.
  EXPECT_GT(decided, n / 200);
  EXPECT_GT(undecided, n / 200);
}

}  // namespace
}  // namespace arith
