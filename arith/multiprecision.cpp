#include "multiprecision.h"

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

void divide_limbs(const std::uint64_t* a, const std::uint64_t* b, std::uint64_t* q, int n) {
  // floor(a * 2^(64(n-1)) / b), bit by bit: the remainder stays below 2b.
  std::uint64_t rem[kMaxLimbs + 1] = {};
  for (int i = 0; i < n; ++i) q[i] = 0;
  const long fraction_bits = 64L * (n - 1);
  const long top = top_bit_of(a, n);
  if (top < 0) return;
  for (long i = top + fraction_bits; i >= 0; --i) {
    // rem = 2 rem + bit i of a * 2^fraction_bits
    for (int k = n; k > 0; --k) rem[k] = (rem[k] << 1) | (rem[k - 1] >> 63);
    rem[0] = (rem[0] << 1) | (i >= fraction_bits && bit_of(a, n, i - fraction_bits) ? 1 : 0);
    // rem >= b ?
    bool ge = rem[n] != 0;
    if (!ge) {
      ge = true;
      for (int k = n - 1; k >= 0; --k) {
        if (rem[k] != b[k]) {
          ge = rem[k] > b[k];
          break;
        }
      }
    }
    if (ge) {
      std::uint64_t borrow = 0;
      for (int k = 0; k < n; ++k) {
        const std::uint64_t r = rem[k];
        const std::uint64_t t = r - b[k];
        const std::uint64_t b1 = r < b[k];
        rem[k] = t - borrow;
        borrow = b1 + (t < borrow);
      }
      rem[n] -= borrow;
      if (i < 64L * n) q[i / 64] |= std::uint64_t{1} << (i % 64);
    }
  }
}

void precision_exhausted(const char* function) {
  std::fprintf(stderr, "%s: no rounding decided within the largest working precision\n", function);
  std::abort();
}

}  // namespace arith::mp
