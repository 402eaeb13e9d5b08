// The multi-precision core of the exact functions: its truncating operations
// against GMP's exact integers, its rounding to the extended format against
// MPFR, Ziv's test at a midpoint, and every precision of the loop.
#include <gmp.h>
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "arith/multiprecision.h"
#include "arith/test/exact_reference.h"

namespace arith::test {
namespace {

using mp::Fixed;

constexpr int N = 4;
constexpr int W = Fixed<N>::kFractionBits;

void to_mpz(mpz_t out, const std::uint64_t* d, int n) { mpz_import(out, n, -1, 8, 0, 0, d); }

Fixed<N> from_mpz(const mpz_t v) {
  Fixed<N> r{};
  std::size_t count = 0;
  std::uint64_t buffer[2 * N + 2] = {};
  mpz_export(buffer, &count, -1, 8, 0, 0, v);
  EXPECT_LE(count, static_cast<std::size_t>(N));
  for (int i = 0; i < N; ++i) r.d[i] = buffer[i];
  return r;
}

// A random fixed-point value below 2^bits (bits <= 64 N).
Fixed<N> random_fixed(std::mt19937_64& random, int bits) {
  Fixed<N> r{};
  for (int i = 0; i < N; ++i) r.d[i] = random();
  return mp::shift_right(r, 64 * N - bits);
}

bool equal(const Fixed<N>& a, const Fixed<N>& b) { return mp::compare(a, b) == 0; }

// A value of 32-bit digits drawn from the extremes, below 2^bits: the long
// division's rare corrections and add-backs come from such digits.
Fixed<N> structured_fixed(std::mt19937_64& random, int bits) {
  static constexpr std::uint32_t kDigits[] = {0, 1, 2, 0x7fffffff, 0x80000000, 0x80000001, 0xfffffffe, 0xffffffff};
  Fixed<N> r{};
  for (int i = 0; i < N; ++i)
    r.d[i] = (std::uint64_t{kDigits[random() % 8]} << 32) | kDigits[random() % 8];
  return mp::shift_right(r, 64 * N - bits);
}

TEST(ExactMultiprecision, TruncatingOperationsMatchExactIntegers) {
  std::mt19937_64 random(3);
  mpz_t a, b, want;
  mpz_inits(a, b, want, nullptr);
  for (int i = 0; i < 4000; ++i) {
    // Values below 2^32 in the integer limb, so products stay below 2^64.
    const auto draw = i % 2 ? random_fixed : structured_fixed;
    const Fixed<N> x = draw(random, W + 32 - static_cast<int>(random() % 200));
    Fixed<N> y = draw(random, W + 32 - static_cast<int>(random() % 200));
    if (mp::is_zero(y)) y.d[0] = 1;
    to_mpz(a, x.d, N);
    to_mpz(b, y.d, N);
    // a b 2^-W, truncated
    mpz_mul(want, a, b);
    mpz_fdiv_q_2exp(want, want, W);
    ASSERT_TRUE(equal(mp::mul(x, y), from_mpz(want))) << "mul, case " << i;
    // floor(a 2^W / b), when it fits
    mpz_mul_2exp(want, a, W);
    mpz_fdiv_q(want, want, b);
    if (mpz_sizeinbase(want, 2) <= 64 * N) {
      ASSERT_TRUE(equal(mp::div(x, y), from_mpz(want))) << "div, case " << i;
    }
    const std::uint32_t k = static_cast<std::uint32_t>(random() | 1);
    mpz_fdiv_q_ui(want, a, k);
    ASSERT_TRUE(equal(mp::div_small(x, k), from_mpz(want))) << "div_small, case " << i;
    const long s = static_cast<long>(random() % 300);
    mpz_fdiv_q_2exp(want, a, s);
    ASSERT_TRUE(equal(mp::shift_right(x, s), from_mpz(want))) << "shift_right, case " << i;
    Fixed<N> sum;
    const std::uint64_t carry = mp::add(sum, x, y);
    mpz_add(want, a, b);
    ASSERT_EQ(carry, 0u);
    ASSERT_TRUE(equal(sum, from_mpz(want)));
    Fixed<N> diff;
    if (mp::compare(x, y) >= 0) {
      ASSERT_EQ(mp::sub(diff, x, y), 0u);
      mpz_sub(want, a, b);
      ASSERT_TRUE(equal(diff, from_mpz(want)));
    } else {
      ASSERT_EQ(mp::sub(diff, x, y), 1u);  // the borrow
    }
  }
  mpz_clears(a, b, want, nullptr);
}

// m 2^exponent rounded by MPFR to 64 bits, subnormals and overflow included:
// set exactly at a wide precision, then rounded once.
Real mpfr_rounded(const std::uint64_t* m, int n, long exponent, bool negative) {
  mpz_t z;
  mpz_init(z);
  to_mpz(z, m, n);
  if (negative) mpz_neg(z, z);
  Mpfr wide(64 * n + 8);
  mpfr_set_z_2exp(wide.get(), z, exponent, MPFR_RNDN);
  mpz_clear(z);
  return rounded_to_real(wide.get());
}

TEST(ExactMultiprecision, RoundingToExtendedMatchesMpfr) {
  std::mt19937_64 random(5);
  // Exponents of the value (top bit) around the subnormal range, the overflow
  // threshold and 1; significands with long runs of ones or zeros and ties.
  const long value_exponents[] = {16383, 16384, 16382, -16382, -16383, -16445, -16446, -16447, -16500, 0, -1};
  for (const long top : value_exponents) {
    for (int i = 0; i < 400; ++i) {
      // m = q 2^128 + tail: q the 64 leading bits, the tail a tie, just below
      // or above one, a carry out of q, or random.
      std::uint64_t m[3] = {random(), random(), random() | (std::uint64_t{1} << 63)};
      switch (i % 5) {
        case 0: m[1] = std::uint64_t{1} << 63; m[0] = 0; break;
        case 1: m[1] = ~std::uint64_t{0} >> 1; m[0] = ~std::uint64_t{0}; break;
        case 2: m[1] = std::uint64_t{1} << 63; m[0] = 1; break;
        case 3: m[2] = ~std::uint64_t{0}; m[1] |= std::uint64_t{1} << 63; break;
        default: break;
      }
      const long exponent = top - 191;
      const bool negative = random() & 1;
      const ExtendedBits got = mp::round_to_extended(negative, m, 3, exponent);
      const Real want = mpfr_rounded(m, 3, exponent, negative);
      ASSERT_TRUE(same_bits(from_bits(got), want))
          << "value exponent " << top << " case " << i << ": " << std::hex << got.significand << " "
          << got.sign_exponent;
    }
  }
}

TEST(ExactMultiprecision, ZivTestRefusesAnIntervalAroundAMidpoint) {
  // v = 1 + 2^-64 (the midpoint between 1 and its successor) +- 1 ulp: refused;
  // 1 + 2^-64 + 2^-100 +- 1 ulp: rounds up.
  Fixed<N> v = mp::from_integer<N>(1);
  v.d[N - 2] = 1;
  ExtendedBits out{};
  EXPECT_FALSE(mp::settle(false, v, 1, 0, out));
  v.d[N - 3] = std::uint64_t{1} << 28;
  ASSERT_TRUE(mp::settle(false, v, 1, 0, out));
  EXPECT_EQ(out.significand, (std::uint64_t{1} << 63) | 1);
  EXPECT_EQ(out.sign_exponent, kExponentBias);
  // An error bound wider than the value itself is refused too.
  EXPECT_FALSE(mp::settle(false, mp::from_scaled<N>(5, -W), 6, 0, out));
}

// An attempt that refuses below 18 limbs, then settles 1 + 2^-64 + 2^-100
// (to 1 + 2^-63); and one that never settles.
template <int N>
struct SettlesFrom18 {
  static bool run(const mp::Unpacked&, ExtendedBits& out) {
    Fixed<N> v = mp::from_integer<N>(1);
    v.d[N - 2] = 1;
    v.d[N - 3] = std::uint64_t{1} << 28;
    return N >= 18 && mp::settle(false, v, 1, 0, out);
  }
};
template <int N>
struct NeverSettles {
  static bool run(const mp::Unpacked&, ExtendedBits&) { return false; }
};

TEST(ExactMultiprecision, ZivLoopRaisesThePrecisionUntilOneSettles) {
  const mp::Unpacked x{false, std::uint64_t{1} << 63, -63};
  const ExtendedBits r = mp::ziv<SettlesFrom18>(x, "test");
  EXPECT_EQ(mp::settled_limbs, 18);
  EXPECT_EQ(r.significand, (std::uint64_t{1} << 63) | 1);
  EXPECT_DEATH(mp::ziv<NeverSettles>(x, "exact_test"),
               "exact_test: no rounding decided within the largest working precision");
}

// Each precision of Ziv's loop, forced as the first, on arguments of every
// kind: the same results as MPFR's.
TEST(ExactMultiprecision, EveryPrecisionOfTheLoop) {
  std::mt19937_64 random(9);
  const Range ranges[] = {
      {Function::kSin, 16383 - 3, 16383 + 31, false, 1}, {Function::kSin, 16383 + 31, 0x7ffe, false, 1},
      {Function::kCos, 16383 - 3, 16383 + 31, false, 1}, {Function::kAtan, 0, 0x7ffe, false, 1},
      {Function::kLog, 0, 0x7ffe, true, 1},             {Function::kLog, 16382, 16383, true, 1},
      {Function::kExp, 16383 - 40, 16383 + 13, false, 1},
  };
  for (const int limbs : {6, 10, 18, 34, 66, 130, 258}) {
    // Fewer arguments where each call costs more.
    const int per_range = limbs <= 18 ? 20 : limbs <= 66 ? 3 : 1;
    for (const Range& range : ranges) {
      for (int i = 0; i < per_range; ++i) {
        Real x = random_argument(random, range);
        if (range.function == Function::kExp && (x > 11356 || x < -11399)) x = 1.5L;
        mp::minimum_limbs = limbs;
        const Real got = exact(range.function, x);
        const int settled = mp::settled_limbs;
        mp::minimum_limbs = 0;
        EXPECT_EQ(settled, limbs);
        EXPECT_TRUE(same_bits(got, reference(range.function, x)))
            << name(range.function) << "(" << static_cast<double>(x) << ") at " << limbs << " limbs";
      }
    }
  }
}

}  // namespace
}  // namespace arith::test
