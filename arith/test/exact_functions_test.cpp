// The exact functions against MPFR: the exact cases, the edges of every
// range, random arguments over the ranges the programs use and beyond.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "arith/multiprecision.h"
#include "arith/test/exact_reference.h"
#include "arith/test/hard_cases.h"

namespace arith::test {
namespace {

// Compares f at every x with MPFR; returns the number of mismatches.
int mismatches(Function f, const std::vector<Real>& xs) {
  int bad = 0;
  for (const Real x : xs) {
    const Real got = exact(f, x), want = reference(f, x);
    if (!same_bits(got, want) && ++bad <= 10)
      ADD_FAILURE() << name(f) << "(" << hex(x) << ") = " << hex(got) << ", want " << hex(want);
  }
  return bad;
}

constexpr Function kAll[] = {Function::kSin, Function::kCos, Function::kAtan, Function::kLog,
                             Function::kExp};

TEST(ExactFunctions, ExactCasesAndSignedZeros) {
  const Real zero = 0.0L, minus_zero = -0.0L;
  struct Case {
    Function f;
    Real x, want;
  };
  const Case cases[] = {
      {Function::kSin, zero, zero},  {Function::kSin, minus_zero, minus_zero},
      {Function::kCos, zero, 1.0L},  {Function::kCos, minus_zero, 1.0L},
      {Function::kAtan, zero, zero}, {Function::kAtan, minus_zero, minus_zero},
      {Function::kLog, 1.0L, zero},  {Function::kExp, zero, 1.0L},
      {Function::kExp, minus_zero, 1.0L},
  };
  for (const Case& c : cases)
    EXPECT_TRUE(same_bits(exact(c.f, c.x), c.want)) << name(c.f) << "(" << hex(c.x) << ") = " << hex(exact(c.f, c.x));
}

// Arguments at the edges every function shares, both signs.
std::vector<Real> common_edges() {
  const Real positive[] = {
      make_real(false, 0, 1),                  // least subnormal
      make_real(false, 0, 0x7fffffffffffffff),  // largest subnormal
      make_real(false, 1, std::uint64_t{1} << 63),  // least normal
      make_real(false, 0x7ffe, ~std::uint64_t{0}),  // largest finite
      0x1p-16000L, 0x1p-65L, 0x1p-64L, 0x1p-33L, 0x1p-32L, 0x1p-21L, 0.5L, 1.0L, 2.0L, 10.0L,
      0x1p31L, 0x1p63L, 0x1p64L, 0x1p1000L,
  };
  std::vector<Real> out;
  for (const Real x : positive) {
    for (const Real y : around(x, 2)) {
      if (y == 0 || !isfinite(y)) continue;
      out.push_back(y);
      out.push_back(-y);
    }
  }
  return out;
}

// Infinities, NaN, zeros and negative logarithms answered as IEEE does.
TEST(ExactFunctions, ArgumentsOutsideTheFiniteDomain) {
  const Real inf = std::numeric_limits<Real>::infinity();
  const Real specials[] = {inf, -inf, std::numeric_limits<Real>::quiet_NaN(), 0.0L, -0.0L, -1.0L, -0x1p-16445L};
  for (const Function f : kAll) EXPECT_EQ(mismatches(f, {std::begin(specials), std::end(specials)}), 0) << name(f);
}

TEST(ExactFunctions, CommonEdges) {
  for (const Function f : kAll) {
    std::vector<Real> xs;
    for (const Real x : common_edges())
      if (f != Function::kLog || x > 0) xs.push_back(x);
    EXPECT_EQ(mismatches(f, xs), 0) << name(f);
  }
}

TEST(ExactFunctions, SineCosineNearMultiplesOfHalfPi) {
  std::vector<Real> xs;
  const long long ks[] = {1, 2, 3, 4, 5, 6, 7, 8, 100, 1000, 1367130551, 1367130552, 2734261102};
  for (const long long k : ks)
    for (const Real x : around(multiple_of_half_pi(k), 3)) xs.push_back(x);
  // pi/4 (the end of the unreduced range) and its neighbours.
  for (const Real x : around(nearest([](mpfr_ptr v) {
         mpfr_const_pi(v, MPFR_RNDN);
         mpfr_div_2ui(v, v, 2, MPFR_RNDN);
       }), 3))
    xs.push_back(x);
  std::vector<Real> both;
  for (const Real x : xs) {
    both.push_back(x);
    both.push_back(-x);
  }
  EXPECT_EQ(mismatches(Function::kSin, both), 0);
  EXPECT_EQ(mismatches(Function::kCos, both), 0);
}

TEST(ExactFunctions, ExpAtOverflowAndUnderflow) {
  std::vector<Real> xs;
  // Where the result passes the largest finite value, the least normal, the
  // least subnormal, half of it (below which it rounds to zero) and 1.5 times it.
  const Real thresholds[] = {
      log_of_power(16384, 1.0), log_of_power(-16382, 1.0), log_of_power(-16445, 1.0),
      log_of_power(-16446, 1.0), log_of_power(-16445, 1.5), 11357.0L, -11400.0L,
  };
  for (const Real t : thresholds)
    for (const Real x : around(t, 4)) xs.push_back(x);
  // exp(±2^-64), exp(±2^-65): next to the midpoints beside 1.
  for (const Real t : {0x1p-64L, -0x1p-64L, 0x1p-65L, -0x1p-65L, 0x1p-63L, -0x1p-66L})
    for (const Real x : around(t, 2)) xs.push_back(x);
  EXPECT_EQ(mismatches(Function::kExp, xs), 0);
  EXPECT_TRUE(isinf(exact(Function::kExp, log_of_power(16384, 1.0) + 1.0L)));
  EXPECT_EQ(exact(Function::kExp, -11400.0L), 0.0L);
  EXPECT_FALSE(signbit(exact(Function::kExp, -0x1p13000L)));
}

TEST(ExactFunctions, LogNearOneAndBranchPoints) {
  std::vector<Real> xs;
  for (const Real t : {1.0L, 2.0L, 0.5L, 0x1.6a09e667f3bcc908p+0L, 0x1.6a09e667f3bcc908p-1L})
    for (const Real x : around(t, 4))
      if (x != 1.0L) xs.push_back(x);
  EXPECT_EQ(mismatches(Function::kLog, xs), 0);
}

TEST(ExactFunctions, AtanAtBranchPoints) {
  std::vector<Real> xs;
  // tan(pi/8), 1, tan(3 pi/8): where the reduction changes.
  for (const Real t : {0x1.a827999fcef32422p-2L, 1.0L, 0x1.3504f333f9de6484p+1L})
    for (const Real x : around(t, 4)) {
      xs.push_back(x);
      xs.push_back(-x);
    }
  EXPECT_EQ(mismatches(Function::kAtan, xs), 0);
}

TEST(ExactFunctions, HardCases) {
  for (const HardCase& c : kHardCases)
    EXPECT_EQ(mismatches(c.function, {argument(c)}), 0) << "distance 2^" << c.log2_distance << " ulp";
}

TEST(ExactFunctions, NearestToMultiplesOfHalfPi) {
  for (const NearHalfPiMultiple& c : kNearHalfPiMultiples) {
    const Real x = argument(c);
    for (const Function f : {Function::kSin, Function::kCos})
      EXPECT_EQ(mismatches(f, {x, -x}), 0) << "|f| = 2^" << c.log2_f;
  }
}

TEST(ExactFunctions, RandomArguments) {
  std::mt19937_64 random(20261231);
  for (const Range& range : kRanges) {
    std::vector<Real> xs;
    for (long i = 0; i < sweep_count(range.count); ++i) xs.push_back(random_argument(random, range));
    EXPECT_EQ(mismatches(range.function, xs), 0)
        << name(range.function) << " biased exponents " << range.min_biased << ".." << range.max_biased;
  }
}

}  // namespace
}  // namespace arith::test
