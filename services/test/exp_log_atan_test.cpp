// svc::exp, svc::log and svc::atan around their faults and special values:
// exp's thresholds on x·log2(e) exactly where they fall, log's domain, and
// the values beyond the finite numbers.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "services/numbers.h"
#include "services/test/expect_fault.h"

namespace svc {
namespace {

constexpr Real kInf = std::numeric_limits<Real>::infinity();

using testing::expect_fault;

// The neighbour of a normal x towards `toward`, one step of the significand.
Real next_toward(Real x, Real toward) {
  arith::ExtendedBits b = arith::to_bits(x);
  const std::uint64_t top = std::uint64_t{1} << 63;
  if ((toward > x) == (x > 0)) {
    if (++b.significand == 0) b.significand = top, ++b.sign_exponent;
  } else if (b.significand == top) {
    b.significand = ~std::uint64_t{0}, --b.sign_exponent;
  } else {
    --b.significand;
  }
  return arith::from_bits(b);
}

// The first x, going outwards, at which x·log2(e) (as svc::exp computes it)
// passes `limit`: from limit/log2(e), a few ulps either way.
Real first_beyond(Real limit) {
  const Real log2e = 0x2e2a8eca5705fc2fp-61L;
  const Real direction = limit > 0 ? kInf : -kInf;
  Real x = limit / log2e;
  auto beyond = [&](Real v) { return limit > 0 ? v * log2e >= limit : v * log2e <= limit; };
  while (beyond(x)) x = next_toward(x, -direction);
  while (!beyond(x)) x = next_toward(x, direction);
  return x;
}

TEST(ExpFaults, ThresholdsOnTheBinaryPower) {
  // The decimal literal of log2(e) and its exact hexadecimal form agree here.
  EXPECT_EQ(Real(0x2e2a8eca5705fc2fp-61L), Real(1.44269504088896340736L));
  const Real overflow = first_beyond(32767.5L);
  expect_fault([&] { svc::exp(overflow); }, kOverflow);
  expect_fault([&] { svc::exp(kInf); }, kOverflow);
  const Real below = next_toward(overflow, 0.0L);
  EXPECT_EQ(svc::exp(below), kInf);  // beyond the extended range, no fault
  EXPECT_EQ(svc::exp(11357.0L), kInf);

  const Real underflow = first_beyond(-32767.5L);
  EXPECT_EQ(svc::exp(underflow), 0.0L);
  EXPECT_EQ(svc::exp(next_toward(underflow, 0.0L)), 0.0L);
  EXPECT_EQ(svc::exp(-kInf), 0.0L);
  EXPECT_FALSE(arith::signbit(svc::exp(underflow)));
}

TEST(ExpFaults, ValuesInRange) {
  EXPECT_EQ(svc::exp(0.0L), 1.0L);
  EXPECT_EQ(svc::exp(1.0L), 0xadf85458a2bb4a9bp-62L);  // e, correctly rounded
  EXPECT_EQ(svc::exp(-11355.0L) > 0, true);            // a subnormal result, not 0
  EXPECT_TRUE(isnan(svc::exp(std::numeric_limits<Real>::quiet_NaN())));
  // Just beside a midpoint, where the fast path leaves the value to the exact
  // function: e^(2^-64) = 1 + 2^-64 + 2^-129 rounds up, e^(-2^-65) to 1.
  EXPECT_EQ(svc::exp(0x1p-64L), 1 + 0x1p-63L);
  EXPECT_EQ(svc::exp(-0x1p-65L), 1.0L);
  // Either side of the fast path's domain, the same values as the function itself.
  for (const Real edge : {11354.0L, -11354.0L})
    for (const Real x : {edge, next_toward(edge, 0.0L), next_toward(edge, edge * 2)})
      EXPECT_EQ(svc::exp(x), arith::exponential(x)) << static_cast<double>(x);
}

TEST(LogFaults, DomainAndSpecialValues) {
  for (Real x : std::initializer_list<Real>{0.0L, -0.0L, -std::numeric_limits<Real>::denorm_min(), -1.0L, -kInf,
                                            std::numeric_limits<Real>::quiet_NaN()})
    expect_fault([&] { svc::log(x); }, kIllegalFunctionCall);
  EXPECT_EQ(svc::log(kInf), kInf);
  const Real zero = svc::log(1.0L);
  EXPECT_EQ(zero, 0.0L);
  EXPECT_FALSE(arith::signbit(zero));
  EXPECT_EQ(svc::log(2.0L), 0xb17217f7d1cf79acp-64L);  // ln 2, correctly rounded
  EXPECT_EQ(svc::log(std::numeric_limits<Real>::denorm_min()), -0x2c86ce2daa80dcdbp-48L);
}

TEST(Atan, OneAndTheInfinities) {
  EXPECT_EQ(svc::atan(static_cast<Real>(1.0f)), 0xc90fdaa22168c235p-64L);  // pi/4, correctly rounded
  EXPECT_EQ(svc::atan(kInf), 0xc90fdaa22168c235p-63L);
  EXPECT_EQ(svc::atan(-kInf), -0xc90fdaa22168c235p-63L);
  EXPECT_TRUE(isnan(svc::atan(std::numeric_limits<Real>::quiet_NaN())));
}

}  // namespace
}  // namespace svc
