// The doubles' way to float(Real(a) * Real(b) + Real(c)) against Real itself
// (the x87 on x86): the sums that land on a midpoint of two floats with an
// error below, at and above half a unit of the 64th bit, either way, then
// random operands of every magnitude, signs and short significands.
#include "arith/product_sum_single.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

namespace arith {
namespace {

void expect_same(float a, float b, float c) {
  const float by_real = product_sum_single_by_real(a, b, c), by_doubles = product_sum_single_by_doubles(a, b, c);
  EXPECT_EQ(std::bit_cast<std::uint32_t>(by_doubles), std::bit_cast<std::uint32_t>(by_real))
      << std::hexfloat << a << " * " << b << " + " << c << ": " << by_doubles << ", not " << by_real;
}

TEST(ProductSumSingle, SumsNextToAMidpointRoundAsExtendedThenSingle) {
  // c + p with p = ±half a unit of c's last bit × (1 − 2^−2k): the sum is a
  // midpoint less 2^−2k of a half unit. k = 20 puts the error at exactly half
  // a unit of the 64th bit; k < 20 above it, k > 20 below.
  int at_midpoint = 0;
  for (const float c : {1.0f, 1.5f, 0x1.000002p0f, 0x1.fffffep3f, -3.0f, -0x1.000002p-20f, 0x1.234566p100f, 0x1p-100f}) {
    const float half_unit = std::ldexp(1.0f, std::ilogb(c) - 24);
    for (int k = 12; k <= 23; ++k) {
      const float up = 1.0f + std::ldexp(1.0f, -k), down = 1.0f - std::ldexp(1.0f, -k);
      for (const float sign : {1.0f, -1.0f}) {
        SCOPED_TRACE(k);
        expect_same(half_unit * up * sign, down, c);
        // From the float beyond the midpoint, the other way.
        const float beyond = std::nextafter(c, sign > 0 ? INFINITY : -INFINITY);
        expect_same(-half_unit * up * sign, down, beyond);
        const double s = static_cast<double>(half_unit * up * sign) * down + c;
        at_midpoint += (std::bit_cast<std::uint64_t>(s) & 0x1FFFFFFFu) == 0x10000000u;
      }
    }
  }
  EXPECT_GT(at_midpoint, 100);  // the cases reach the midpoint branch
}

TEST(ProductSumSingle, RandomOperandsOfEveryMagnitude) {
  std::mt19937_64 random(7);
  const auto operand = [&] {
    const std::uint64_t r = random();
    // Short significands as often as long ones: exact sums and ties.
    std::uint32_t significand = static_cast<std::uint32_t>(r) & 0x7FFFFF;
    if (r >> 63) significand &= 0x7FF000;
    const int exponent = (r >> 40) % 4 == 0 ? static_cast<int>((r >> 24) % 254) + 1 : 127 + static_cast<int>((r >> 24) % 40) - 20;
    return std::bit_cast<float>(static_cast<std::uint32_t>((r >> 62) & 1) << 31 | static_cast<std::uint32_t>(exponent) << 23 | significand);
  };
  for (int n = 0; n < 2000000; ++n) {
    const float a = operand(), b = operand();
    // c near −a·b half the time, so that the sum cancels.
    const float c = n % 2 ? operand() : static_cast<float>(-(static_cast<double>(a) * b)) * (1.0f + std::ldexp(1.0f, -static_cast<int>(random() % 30)));
    expect_same(a, b, c);
    if (HasFailure()) return;
  }
}

TEST(ProductSumSingle, InfinitiesNaNsSubnormalsAndOverflowAsReal) {
  const float cases[][3] = {{INFINITY, 0.0f, 1.0f}, {NAN, 1.0f, 1.0f}, {1.0f, 1.0f, -INFINITY}, {0x1p-70f, 0x1p-70f, 0x1p-140f},
                            {0x1p-63f, 0x1p-63f, -0x1p-126f}, {0x1.fffffep127f, 2.0f, 0.0f}, {0x1.fffffep127f, 1.0f, 0x1p103f},
                            {0.0f, -1.0f, 0.0f}, {-0.0f, 1.0f, -0.0f}, {3.0f, 5.0f, -15.0f}};
  for (const auto& [a, b, c] : cases) {
    const float by_real = product_sum_single_by_real(a, b, c), by_doubles = product_sum_single_by_doubles(a, b, c);
    if (std::isnan(by_real)) EXPECT_TRUE(std::isnan(by_doubles));
    else EXPECT_EQ(std::bit_cast<std::uint32_t>(by_doubles), std::bit_cast<std::uint32_t>(by_real)) << a << " " << b << " " << c;
  }
}

}  // namespace
}  // namespace arith
