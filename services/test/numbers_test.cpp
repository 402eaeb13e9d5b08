/*
 * Pins down the arithmetic rules of the number services at the exact values where a result
 * changes. Conversions and stores round to nearest with ties to even, and fault only if the
 * rounded value does not fit. The 32-bit integer operations wrap instead, apart from a zero
 * divisor, which faults. Faulting calls go through expect_fault, which compares the message, so
 * the kind of fault is part of what is checked.
 */
#include "services/numbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>

#include "services/test/expect_fault.h"

namespace svc {
namespace {

using testing::expect_fault;

struct RoundCase {
  Real in;
  int out;
};

TEST(ToInt16, RoundsToNearestHalvesToEven) {
  // The range applies after rounding: -32768.5 ties to the even -32768 and fits, whereas 32767.5
  // ties to 32768 and overflows in the next test.
  for (const auto& c : {RoundCase{2.5L, 2}, {3.5L, 4}, {-2.5L, -2}, {-32768.5L, -32768}, {32767.49L, 32767},
                        {0.5L, 0}, {1.5L, 2}, {-0.5L, 0}, {7.975L, 8}})
    EXPECT_EQ(to_int16(c.in), c.out) << static_cast<double>(c.in);
}

TEST(ToInt16, OutOfRangeIsOverflow) {
  for (Real x : std::initializer_list<Real>{32767.5L, -32768.51L, 40000.0L, std::numeric_limits<Real>::infinity(),
                                            std::numeric_limits<Real>::quiet_NaN()})
    expect_fault([&] { to_int16(x); }, kOverflow);
}

TEST(ToInt32, RangeAndRounding) {
  EXPECT_EQ(to_int32(2147483647.4L), 2147483647);
  EXPECT_EQ(to_int32(-2147483648.5L), -2147483648);
  EXPECT_EQ(to_int32(-3.5L), -4);
  // The tie goes to the even 2147483648, one past the largest value; the .4 above rounds down and
  // fits.
  expect_fault([] { to_int32(2147483647.5L); }, kOverflow);
  expect_fault([] { to_int32(-2147483649.0L); }, kOverflow);
}

TEST(FloorReal, KeepsFullPrecision) {
  EXPECT_EQ(floor_real(-0.5L), -1.0L);
  EXPECT_EQ(floor_real(2.0L), 2.0L);
  // 2^62 + 0.5 does not exist in double but does in extended precision.
  const Real big = 4611686018427387904.0L + 1.0L;
  // 2^62 + 1.5 needs 64 significant bits, from 2^62 down to the half. Doubles are 1024 apart at
  // this size, so passing through one would lose the 1 as well as the half.
  EXPECT_EQ(floor_real(big + 0.5L), big);
}

TEST(FloorReal, AgreesWithTheMathematicalFloor) {
  struct FloorCase {
    Real x, floor;
  };
  // The largest value below 1, 1 - 2^-64: a floor that rounded first would reach 1 instead of 0.
  const Real ulp_below_one = 1.0L - std::numeric_limits<Real>::epsilon() / 2;
  const Real inf = std::numeric_limits<Real>::infinity();
  for (const auto& c : {FloorCase{0.0L, 0.0L}, {-0.0L, -0.0L}, {0.5L, 0.0L}, {1.5L, 1.0L}, {2.5L, 2.0L}, {3.5L, 3.0L},
                        {-1.5L, -2.0L}, {-2.5L, -3.0L}, {-3.5L, -4.0L}, {ulp_below_one, 0.0L}, {-ulp_below_one, -1.0L},
                        {0x1p-13000L, 0.0L}, {-0x1p-13000L, -1.0L}, {254.0L - 0x1p-45L, 253.0L}, {-32768.5L, -32769.0L},
                        {0x7fffffffffffffffp0L + 0.5L, 0x7fffffffffffffffp0L},
                        {0xffffffffffffffffp0L, 0xffffffffffffffffp0L}, {-0xffffffffffffffffp0L, -0xffffffffffffffffp0L},
                        {0x1p100L, 0x1p100L}, {-0x1p100L, -0x1p100L}, {inf, inf}, {-inf, -inf}}) {
    const Real f = floor_real(c.x);
    EXPECT_EQ(f, c.floor) << static_cast<double>(c.x);
    // -0 and 0 compare equal, so the sign of a zero result needs its own check.
    EXPECT_EQ(arith::signbit(f), arith::signbit(c.floor)) << static_cast<double>(c.x);
  }
  EXPECT_TRUE(isnan(floor_real(std::numeric_limits<Real>::quiet_NaN())));
}

TEST(Remainder32, TakesTheDividendsSign) {
  EXPECT_EQ(rem32(-7, 3), -1);
  EXPECT_EQ(rem32(7, -3), 1);
  // The quotient 2^31 does not fit in 32 bits, and the plain C++ operators are undefined here.
  // These services wrap instead: remainder 0, quotient back at the smallest value.
  EXPECT_EQ(rem32(-2147483647 - 1, -1), 0);
  expect_fault([] { rem32(5, 0); }, kDivisionByZero);
  expect_fault([] { div32(5, 0); }, kDivisionByZero);
  EXPECT_EQ(div32(-2147483647 - 1, -1), -2147483647 - 1);
}

TEST(WrappingIntegers, WrapWithoutACheck) {
  EXPECT_EQ(wrap16(32768), -32768);
  EXPECT_EQ(wrap16(65537), 1);
  EXPECT_EQ(add32(2147483647, 1), -2147483647 - 1);
  EXPECT_EQ(sub32(-2147483647 - 1, 1), 2147483647);
  EXPECT_EQ(mul32(65536, 65536), 0);
  // 65537² = 2^32 + 2^17 + 1, and dropping 2^32 leaves 131073.
  EXPECT_EQ(mul32(65537, 65537), 131073);
}

TEST(Divide, ZeroDivisorFaults) {
  expect_fault([] { divide(1.0L, 0.0L); }, kDivisionByZero);
  expect_fault([] { divide(-3.0L, 0.0L); }, kDivisionByZero);
  // Zero over zero is reported as an overflow, not as a division by zero.
  expect_fault([] { divide(0.0L, 0.0L); }, kOverflow);
  EXPECT_EQ(divide(1.0L, 4.0L), 0.25L);
}

TEST(MathServices, DomainFaults) {
  expect_fault([] { svc::log(0.0L); }, kIllegalFunctionCall);
  expect_fault([] { svc::log(-1.0L); }, kIllegalFunctionCall);
  expect_fault([] { svc::sqrt(-1e-300L); }, kIllegalFunctionCall);
  expect_fault([] { svc::sin(2147483648.5L); }, kIllegalFunctionCall);
  expect_fault([] { svc::cos(-2147483649.0L); }, kIllegalFunctionCall);
  expect_fault([] { svc::sin(std::numeric_limits<Real>::infinity()); }, kIllegalFunctionCall);
  EXPECT_EQ(svc::sqrt(0.0L), 0.0L);
  // 2^31 itself still has a sine; the fault begins above it, as with the extra half tested
  // earlier.
  EXPECT_NO_THROW(svc::sin(2147483648.0L));
}

TEST(MathServices, ExpLimits) {
  // x·log2(e) = 32767.5 is the first overflow; just below it is finite or +inf.
  const Real at_limit = 32767.5L / 1.44269504088896340736L;
  expect_fault([&] { svc::exp(at_limit + 0.01L); }, kOverflow);
  EXPECT_EQ(svc::exp(-at_limit - 0.01L), 0.0L);
  // at_limit is about 22712.7, but the extended format already overflows near 11356.5. Between the
  // two exp returns infinity without a fault, so callers can receive one.
  EXPECT_TRUE(arith::isinf(svc::exp(11357.0L)));
  EXPECT_EQ(svc::exp(0.0L), 1.0L);
}

TEST(MathServices, ResultsAreExtendedPrecision) {
  // 8·atan(1) carries bits beyond double: rounding it to double changes it.
  const Real two_pi = svc::atan(static_cast<Real>(1.0f)) * static_cast<Real>(8.0f);
  EXPECT_NE(two_pi, static_cast<Real>(static_cast<double>(two_pi)));
  EXPECT_EQ(static_cast<double>(two_pi), 6.283185307179586);
}

TEST(Store, NonFiniteIsOverflow) {
  // Finite as a Real but infinite once rounded to double: the check has to look at the narrowed
  // value.
  expect_fault([] { store_double(std::numeric_limits<Real>::max()); }, kOverflow);
  expect_fault([] { store_single(1e39L); }, kOverflow);
  expect_fault([] { store_double(std::numeric_limits<Real>::quiet_NaN()); }, kOverflow);
  EXPECT_EQ(store_single(0.05L), 0.05f);
  EXPECT_EQ(store_double(1e-320L), 1e-320);  // underflow is gradual and silent
}

// Where rounding first reaches ∞: half an ulp above the largest finite value
// (the tie goes to the even ∞), and just below it the largest finite value.
TEST(Store, OverflowsFromHalfAnUlpAboveTheLargestFiniteValue) {
  const Real inf = std::numeric_limits<Real>::infinity();
  const Real double_tie = 0x1.fffffffffffff8p1023L, single_tie = 0x1.ffffffp127L;
  const Real step = 0x1p-63L;  // an ulp of the extended format at 1
  for (const Real sign : {Real(1), Real(-1)}) {
    // Just under a power of two an extended ulp is about 2^-64 of the value, so the factor 1 -
    // 2^-63 moves the tie down by some two ulps. That is enough to round to the largest finite
    // value.
    EXPECT_EQ(store_double(sign * double_tie * (1 - step)), sign * DBL_MAX);
    EXPECT_EQ(store_single(sign * single_tie * (1 - step)), sign * FLT_MAX);
    for (const Real v : {double_tie, double_tie * (1 + 2 * step), inf})
      expect_fault([&] { store_double(sign * v); }, kOverflow);
    for (const Real v : {single_tie, single_tie * (1 + 2 * step), inf})
      expect_fault([&] { store_single(sign * v); }, kOverflow);
  }
  expect_fault([] { store_single(std::numeric_limits<Real>::quiet_NaN()); }, kOverflow);
}

}  // namespace
}  // namespace svc
