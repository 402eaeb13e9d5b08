#include "arith/multiprecision.h"

#include <cstdio>
#include <cstdlib>

namespace arith::mp {

namespace {

constexpr long kMinNormalExponent = -16382;  // of the value: 2^-16382 is the least normal
constexpr long kSubnormalUlpExponent = -16445;
constexpr int kMaxBiased = 0x7fff;
constexpr int kMaxLimbs = 260;

bool bit_of(const std::uint64_t* m, int n, long i) {
  if (i < 0 || i >= 64L * n) return false;
  return (m[i / 64] >> (i % 64)) & 1;
}

}  // namespace

std::uint64_t bits_at(const std::uint64_t* m, int n, long low) {
  std::uint64_t v = 0;
  if (low % 64 == 0) {
    const long limb = low / 64;
    return limb >= 0 && limb < n ? m[limb] : 0;
  }
  const long limb = low >= 0 ? low / 64 : (low - 63) / 64;
  const int shift = static_cast<int>(low - 64 * limb);
  if (limb >= 0 && limb < n) v |= m[limb] >> shift;
  if (limb + 1 >= 0 && limb + 1 < n) v |= m[limb + 1] << (64 - shift);
  return v;
}

namespace {

// Any bit of m below index `below` set?
bool any_below(const std::uint64_t* m, int n, long below) {
  if (below <= 0) return false;
  const long full = below / 64;
  for (long i = 0; i < full && i < n; ++i)
    if (m[i] != 0) return true;
  const int rest = static_cast<int>(below % 64);
  if (rest != 0 && full < n && (m[full] & ((std::uint64_t{1} << rest) - 1)) != 0) return true;
  return false;
}

long top_bit_of(const std::uint64_t* m, int n) {
  for (int i = n - 1; i >= 0; --i)
    if (m[i] != 0) return 64L * i + 63 - __builtin_clzll(m[i]);
  return -1;
}

}  // namespace

ExtendedBits round_to_extended(bool negative, const std::uint64_t* m, int n, long exponent) {
  const std::uint16_t sign = negative ? 0x8000 : 0;
  const long h = top_bit_of(m, n);
  if (h < 0) return {0, sign};
  long value_exponent = exponent + h;  // the value lies in [2^e, 2^(e+1))
  if (value_exponent > 16384) return {std::uint64_t{1} << 63, static_cast<std::uint16_t>(sign | kMaxBiased)};
  const bool subnormal = value_exponent < kMinNormalExponent;
  // Index in m of the result's last bit.
  const long low = subnormal ? kSubnormalUlpExponent - exponent : h - 63;
  std::uint64_t q = bits_at(m, n, low);
  const bool round = bit_of(m, n, low - 1);
  const bool sticky = any_below(m, n, low - 1);
  if (round && (sticky || (q & 1))) {
    ++q;
    if (q == 0) {  // 2^64: one binade up
      q = std::uint64_t{1} << 63;
      ++value_exponent;
    }
  }
  if (subnormal) {
    // Rounding up to 2^-16382 gives the least normal value, exponent field 1.
    const std::uint16_t field = (q >> 63) ? 1 : 0;
    return {q, static_cast<std::uint16_t>(sign | field)};
  }
  const long biased = value_exponent + kExponentBias;
  if (biased >= kMaxBiased) return {std::uint64_t{1} << 63, static_cast<std::uint16_t>(sign | kMaxBiased)};
  return {q, static_cast<std::uint16_t>(sign | biased)};
}

Unpacked unpack(ExtendedBits bits) {
  Unpacked u;
  u.negative = (bits.sign_exponent & 0x8000) != 0;
  const int biased = bits.sign_exponent & 0x7fff;
  u.m = bits.significand;
  if (u.m == 0) {
    u.exponent = 0;
    return u;
  }
  if (biased == 0) {
    const int lead = __builtin_clzll(u.m);
    u.m <<= lead;
    u.exponent = 1 - kExponentBias - 63 - lead;
  } else {
    u.exponent = biased - kExponentBias - 63;
  }
  return u;
}

// Long division in 32-bit digits, so that every step needs only 64-bit
// integer arithmetic (the same on every machine, with or without 128-bit
// integers). A number of digits is least significant first.
namespace {

constexpr int kDigitBits = 32;
constexpr std::uint64_t kDigitMask = 0xffffffffu;

void to_digits(const std::uint64_t* limbs, int n, std::uint32_t* digits) {
  for (int i = 0; i < n; ++i) {
    digits[2 * i] = static_cast<std::uint32_t>(limbs[i]);
    digits[2 * i + 1] = static_cast<std::uint32_t>(limbs[i] >> kDigitBits);
  }
}

// limbs[0, n) <<= s for 0 <= s < 32; returns the bits shifted out of the top.
std::uint64_t shift_up(std::uint64_t* limbs, int n, int s) {
  if (s == 0) return 0;
  std::uint64_t below = 0;
  for (int i = 0; i < n; ++i) {
    const std::uint64_t v = limbs[i];
    limbs[i] = (v << s) | below;
    below = v >> (64 - s);
  }
  return below;
}

// The quotient digit of the window w[0, k] (which is below d·2^32) by the
// divisor d[0, k) (top bit set): first from w's top two digits by d's top
// one, which is never too small and, d being normalized, at most two too
// large; then lowered while it times d's top two digits exceeds w's top three,
// after which it is rarely one too large and never more.
std::uint32_t estimate_digit(const std::uint32_t* w, const std::uint32_t* d, int k) {
  const std::uint64_t top = (std::uint64_t{w[k]} << kDigitBits) | w[k - 1];
  std::uint64_t q = top / d[k - 1];
  if (q > kDigitMask) q = kDigitMask;
  if (k == 1) return static_cast<std::uint32_t>(q);  // exact: the divisor is one digit
  // q·(d[k-1]·2^32 + d[k-2]) against top·2^32 + w[k-2], in 96 bits as a high
  // part of 64 bits and a low digit.
  for (;;) {
    const std::uint64_t low = q * d[k - 2];
    const std::uint64_t high = q * d[k - 1] + (low >> kDigitBits);
    const bool too_large = high > top || (high == top && (low & kDigitMask) > w[k - 2]);
    if (!too_large) return static_cast<std::uint32_t>(q);
    --q;
  }
}

// w[0, k] -= q·d[0, k); true when that went below zero (w then holds the
// difference plus 2^(32(k+1))).
bool subtract_multiple(std::uint32_t* w, const std::uint32_t* d, int k, std::uint32_t q) {
  std::uint64_t product_carry = 0;  // the product's digits above the current one
  std::uint64_t borrow = 0;         // 0 or 1
  for (int i = 0; i < k; ++i) {
    const std::uint64_t product = std::uint64_t{q} * d[i] + product_carry;  // below 2^64
    product_carry = product >> kDigitBits;
    const std::uint64_t difference = std::uint64_t{w[i]} - (product & kDigitMask) - borrow;
    w[i] = static_cast<std::uint32_t>(difference);
    borrow = difference >> 63;  // wrapped around: the difference was negative
  }
  const std::uint64_t difference = std::uint64_t{w[k]} - product_carry - borrow;
  w[k] = static_cast<std::uint32_t>(difference);
  return (difference >> 63) != 0;
}

// w[0, k] += d[0, k); true when that carried out of w[k], which undoes the
// wrap of a negative difference.
bool add_divisor(std::uint32_t* w, const std::uint32_t* d, int k) {
  std::uint64_t carry = 0;
  for (int i = 0; i < k; ++i) {
    const std::uint64_t sum = std::uint64_t{w[i]} + d[i] + carry;
    w[i] = static_cast<std::uint32_t>(sum);
    carry = sum >> kDigitBits;
  }
  const std::uint64_t sum = std::uint64_t{w[k]} + carry;
  w[k] = static_cast<std::uint32_t>(sum);
  return (sum >> kDigitBits) != 0;
}

}  // namespace

void divide_limbs(const std::uint64_t* a, const std::uint64_t* b, std::uint64_t* q, int n) {
  // The quotient of A = a·2^(64(n-1)) (2n - 1 limbs) by B = b, its low n
  // limbs kept. Both are scaled by 2^s first, so that B's top digit has its
  // top bit set: the quotient is the same, and the digit estimates are close.
  for (int i = 0; i < n; ++i) q[i] = 0;
  int top_limb = n - 1;
  while (top_limb >= 0 && b[top_limb] == 0) --top_limb;
  if (top_limb < 0) return;  // b = 0: no quotient
  const bool top_in_high_half = (b[top_limb] >> kDigitBits) != 0;
  const int k = 2 * top_limb + (top_in_high_half ? 2 : 1);  // B's digits
  const std::uint32_t top_digit = static_cast<std::uint32_t>(b[top_limb] >> (top_in_high_half ? kDigitBits : 0));
  const int s = __builtin_clz(top_digit);

  // Scaled copies (only what is used is written: clearing whole buffers costs
  // more than the division). A gains a limb for the bits shifted out of its top.
  std::uint64_t scaled_b[kMaxLimbs], scaled_a[2 * kMaxLimbs];
  for (int i = 0; i < n; ++i) scaled_b[i] = b[i];
  shift_up(scaled_b, n, s);  // nothing leaves: s is the top digit's leading zeros
  const int a_limbs = 2 * n - 1;
  for (int i = 0; i < n - 1; ++i) scaled_a[i] = 0;
  for (int i = 0; i < n; ++i) scaled_a[n - 1 + i] = a[i];
  scaled_a[a_limbs] = shift_up(scaled_a, a_limbs, s);
  std::uint32_t d[2 * kMaxLimbs], w[4 * kMaxLimbs];
  to_digits(scaled_b, n, d);
  to_digits(scaled_a, a_limbs + 1, w);

  // The digits of A from the top, one a step: the window w[j, j + k] holds
  // the remainder so far beside A's next digit, below B·2^32. (At the start
  // its top digit holds the bits shifted out of A, below 2^s and so below B's
  // top digit: its top k digits are below B.)
  const int a_digits = 2 * a_limbs;
  for (int j = a_digits - k; j >= 0; --j) {
    std::uint32_t* window = w + j;
    std::uint32_t digit = estimate_digit(window, d, k);
    // A digit too large leaves the window negative: B is added back until it
    // is not (once at most, and rarely).
    for (bool negative = subtract_multiple(window, d, k, digit); negative; negative = !add_divisor(window, d, k))
      --digit;
    if (j < 2 * n) q[j / 2] |= std::uint64_t{digit} << (j % 2 == 0 ? 0 : kDigitBits);
  }
}

void precision_exhausted(const char* function) {
  std::fprintf(stderr, "%s: no rounding decided within the largest working precision\n", function);
  std::abort();
}

}  // namespace arith::mp
