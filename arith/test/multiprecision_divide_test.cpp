// The multi-precision long division, divide_limbs, against GMP at every
// working precision of Ziv's loop: random operands of every length, operands
// of extreme 32-bit digits (where the quotient digits' estimates need their
// corrections), and the edges (one-limb and one-digit divisors, all ones,
// powers of two, a quotient wider than its n limbs).
#include <gmp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <random>
#include <vector>

#include "arith/multiprecision.h"

namespace arith::test {
namespace {

using Limbs = std::vector<std::uint64_t>;

constexpr int kPrecisions[] = {2, 4, 6, 10, 18, 34, 66, 130, 258};

class Mpz {
 public:
  Mpz() { mpz_init(v_); }
  explicit Mpz(const Limbs& limbs) : Mpz() { mpz_import(v_, limbs.size(), -1, 8, 0, 0, limbs.data()); }
  ~Mpz() { mpz_clear(v_); }
  Mpz(const Mpz&) = delete;
  Mpz& operator=(const Mpz&) = delete;
  mpz_ptr get() { return v_; }

 private:
  mpz_t v_;
};

Limbs to_limbs(Mpz& v, int n) {
  Limbs out(n + mpz_size(v.get()), 0);
  std::size_t count = 0;
  mpz_export(out.data(), &count, -1, 8, 0, 0, v.get());
  out.resize(n);
  return out;
}

// floor(a·2^(64(n-1)) / b), its low n limbs.
Limbs gmp_quotient(const Limbs& a, const Limbs& b) {
  const int n = static_cast<int>(a.size());
  Mpz num(a), den(b), q;
  mpz_mul_2exp(num.get(), num.get(), 64 * (n - 1));
  mpz_fdiv_q(q.get(), num.get(), den.get());
  mpz_fdiv_r_2exp(q.get(), q.get(), 64 * n);
  return to_limbs(q, n);
}

Limbs quotient(const Limbs& a, const Limbs& b) {
  Limbs q(a.size(), ~std::uint64_t{0});
  mp::divide_limbs(a.data(), b.data(), q.data(), static_cast<int>(a.size()));
  return q;
}

// What a quotient digit's estimate from the leading digits has to correct,
// found with GMP (independently of divide_limbs) for the division in base
// 2^32 after both operands are scaled so that the divisor's top digit has its
// top bit set: the most by which the estimate from two digits by one exceeds
// a digit (0, 1 or 2), and whether, after the check against the divisor's top
// two digits, one is still too large and the divisor must be added back.
struct Corrections {
  int most_over = 0;
  bool add_back = false;
};

Corrections corrections(const Limbs& a, const Limbs& b) {
  const int n = static_cast<int>(a.size());
  Mpz num(a), den(b), window, digit, estimate, part, d_top, d_top2, product;
  mpz_mul_2exp(num.get(), num.get(), 64 * (n - 1));
  const int bits = static_cast<int>(mpz_sizeinbase(den.get(), 2));
  const int scale = (32 - bits % 32) % 32;
  mpz_mul_2exp(num.get(), num.get(), scale);
  mpz_mul_2exp(den.get(), den.get(), scale);
  const int k = (bits + scale) / 32;  // the divisor's digits
  mpz_fdiv_q_2exp(d_top.get(), den.get(), 32 * (k - 1));
  if (k >= 2) mpz_fdiv_q_2exp(d_top2.get(), den.get(), 32 * (k - 2));
  Mpz modulus;
  mpz_mul_2exp(modulus.get(), den.get(), 32);
  Corrections c;
  const int num_digits = static_cast<int>((mpz_sizeinbase(num.get(), 2) + 31) / 32);
  for (int j = num_digits - 1; j >= 0; --j) {
    // The window: the remainder so far beside the next digit, below den·2^32.
    mpz_fdiv_q_2exp(window.get(), num.get(), 32 * j);
    mpz_fdiv_r(window.get(), window.get(), modulus.get());
    mpz_fdiv_q(digit.get(), window.get(), den.get());
    mpz_fdiv_q_2exp(part.get(), window.get(), 32 * (k - 1));
    mpz_fdiv_q(estimate.get(), part.get(), d_top.get());
    if (mpz_cmp_ui(estimate.get(), 0xffffffffu) > 0) mpz_set_ui(estimate.get(), 0xffffffffu);
    mpz_sub(part.get(), estimate.get(), digit.get());
    c.most_over = std::max(c.most_over, static_cast<int>(mpz_get_ui(part.get())));
    if (k < 2) continue;
    mpz_fdiv_q_2exp(part.get(), window.get(), 32 * (k - 2));
    for (;;) {
      mpz_mul(product.get(), estimate.get(), d_top2.get());
      if (mpz_cmp(product.get(), part.get()) <= 0) break;
      mpz_sub_ui(estimate.get(), estimate.get(), 1);
    }
    if (mpz_cmp(estimate.get(), digit.get()) > 0) c.add_back = true;
  }
  return c;
}

Limbs random_limbs(std::mt19937_64& random, int n, int used) {
  Limbs v(n, 0);
  for (int i = 0; i < used; ++i) v[i] = random();
  return v;
}

// Limbs of 32-bit digits drawn from the extremes.
Limbs extreme_limbs(std::mt19937_64& random, int n, int used) {
  static constexpr std::uint32_t kDigits[] = {0, 1, 0x7fffffff, 0x80000000, 0x80000001, 0xfffffffe, 0xffffffff};
  auto draw = [&] { return std::uint64_t{kDigits[random() % std::size(kDigits)]}; };
  Limbs v(n, 0);
  for (int i = 0; i < used; ++i) v[i] = draw() << 32 | draw();
  if (used > 0 && v[used - 1] == 0) v[used - 1] = 1;
  return v;
}

TEST(DivideLimbs, RandomOperandsOfEveryLengthMatchGmp) {
  std::mt19937_64 random(11);
  for (const int n : kPrecisions) {
    for (int i = 0; i < 300; ++i) {
      const int a_used = 1 + static_cast<int>(random() % n);
      const int b_used = 1 + static_cast<int>(random() % n);
      Limbs a = random_limbs(random, n, a_used), b = random_limbs(random, n, b_used);
      // Now and then a divisor of one 32-bit digit.
      if (i % 7 == 0) b.assign(n, 0), b[0] = random() >> 32 | 1;
      ASSERT_EQ(quotient(a, b), gmp_quotient(a, b)) << "n " << n << ", case " << i;
    }
  }
}

// Extreme digits make the estimates miss: the sweep must meet estimates two
// too large and add-backs (else it tests nothing of those paths), and every
// quotient must match.
TEST(DivideLimbs, ExtremeDigitsExerciseEveryCorrection) {
  std::mt19937_64 random(5);
  bool two_over = false, added_back = false;
  for (const int n : {2, 3, 4, 6, 10}) {
    for (int i = 0; i < 3000; ++i) {
      const Limbs a = extreme_limbs(random, n, 1 + static_cast<int>(random() % n));
      const Limbs b = extreme_limbs(random, n, 1 + static_cast<int>(random() % n));
      const Corrections c = corrections(a, b);
      two_over |= c.most_over == 2;
      added_back |= c.add_back;
      ASSERT_EQ(quotient(a, b), gmp_quotient(a, b)) << "n " << n << ", case " << i;
    }
  }
  EXPECT_TRUE(two_over);
  EXPECT_TRUE(added_back);
}

TEST(DivideLimbs, EdgeOperandsMatchGmp) {
  constexpr std::uint64_t kOnes = ~std::uint64_t{0};
  struct Case {
    const char* what;
    Limbs a, b;
  };
  const Case cases[] = {
      {"all ones by all ones", {kOnes, kOnes, kOnes, kOnes}, {kOnes, kOnes, kOnes, kOnes}},
      {"all ones by a top limb of ones", {kOnes, kOnes, kOnes, kOnes}, {0, 0, 0, kOnes}},
      {"a top limb of ones by all ones", {0, 0, 0, kOnes}, {kOnes, kOnes, kOnes, kOnes}},
      {"by one (the quotient wider than n limbs)", {5, 6, 7, 8}, {1, 0, 0, 0}},
      {"by one limb of ones", {kOnes, kOnes, kOnes, kOnes}, {kOnes, 0, 0, 0}},
      {"by one digit, all ones", {kOnes, kOnes, kOnes, kOnes}, {0xffffffff, 0, 0, 0}},
      {"by a digit 2^31 (no scaling)", {3, 1, 4, 1}, {0x80000000, 0, 0, 0}},
      {"by 2^32 (one limb, two digits)", {3, 1, 4, 1}, {std::uint64_t{1} << 32, 0, 0, 0}},
      {"by a power of two at the top", {3, 1, 4, 1}, {0, 0, 0, std::uint64_t{1} << 63}},
      {"by a top digit of 1 (the widest scaling)", {kOnes, 2, kOnes, 3}, {kOnes, kOnes, kOnes, 1}},
      {"a by itself", {0x123456789abcdefu, 0xfedcba9876543210u, 42, 0x8000000000000001u},
       {0x123456789abcdefu, 0xfedcba9876543210u, 42, 0x8000000000000001u}},
      {"a by a plus one ulp", {0, 0, 0, 1}, {1, 0, 0, 1}},
      {"a by a minus one ulp", {0, 0, 0, 1}, {kOnes, kOnes, kOnes, 0}},
      {"zero", {0, 0, 0, 0}, {7, 0, 9, 0}},
      {"two limbs: ones by a two-digit divisor", {kOnes, kOnes}, {0x80000000ffffffffu, 0}},
      {"two limbs: top digit 0x80000000, next all ones", {0, 0x7fffffffffffffffu}, {0xffffffff, 0x80000000}},
  };
  for (const Case& c : cases) EXPECT_EQ(quotient(c.a, c.b), gmp_quotient(c.a, c.b)) << c.what;
}

}  // namespace
}  // namespace arith::test
