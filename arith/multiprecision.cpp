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

void divide_limbs(const std::uint64_t* a, const std::uint64_t* b, std::uint64_t* q, int n) {
  // floor(a * 2^(64(n-1)) / b) by schoolbook long division in 32-bit digits
  // (Knuth's algorithm D): each quotient digit estimated from the leading
  // digits, at most two corrections, rarely an add-back.
  constexpr int kMaxDigits = 4 * kMaxLimbs + 2;
  // (Left uninitialized beyond what is used: clearing them all costs more than dividing.)
  std::uint32_t u[kMaxDigits + 1], v[2 * kMaxLimbs], quotient[kMaxDigits];
  const int u_digits = 2 * (2 * n - 1);
  for (int i = 0; i < 2 * (n - 1); ++i) u[i] = 0;
  for (int i = 0; i < 2 * n; ++i) quotient[i] = 0;
  for (int i = 0; i < n; ++i) {
    u[2 * (n - 1) + 2 * i] = static_cast<std::uint32_t>(a[i]);
    u[2 * (n - 1) + 2 * i + 1] = static_cast<std::uint32_t>(a[i] >> 32);
    v[2 * i] = static_cast<std::uint32_t>(b[i]);
    v[2 * i + 1] = static_cast<std::uint32_t>(b[i] >> 32);
  }
  int v_digits = 2 * n;
  while (v_digits > 0 && v[v_digits - 1] == 0) --v_digits;
  for (int i = 0; i < n; ++i) q[i] = 0;
  if (v_digits == 0) return;
  if (v_digits == 1) {
    std::uint64_t rem = 0;
    for (int i = u_digits - 1; i >= 0; --i) {
      const std::uint64_t cur = (rem << 32) | u[i];
      quotient[i] = static_cast<std::uint32_t>(cur / v[0]);
      rem = cur % v[0];
    }
  } else {
    // Normalize: the divisor's top digit gets its top bit set.
    const int shift = __builtin_clz(v[v_digits - 1]);
    if (shift != 0) {
      for (int i = v_digits - 1; i > 0; --i) v[i] = (v[i] << shift) | (v[i - 1] >> (32 - shift));
      v[0] <<= shift;
      u[u_digits] = u[u_digits - 1] >> (32 - shift);
      for (int i = u_digits - 1; i > 0; --i) u[i] = (u[i] << shift) | (u[i - 1] >> (32 - shift));
      u[0] <<= shift;
    } else {
      u[u_digits] = 0;
    }
    constexpr std::uint64_t kBase = std::uint64_t{1} << 32;
    const std::uint64_t top = v[v_digits - 1], next = v[v_digits - 2];
    for (int j = u_digits - v_digits; j >= 0; --j) {
      const std::uint64_t numerator = (static_cast<std::uint64_t>(u[j + v_digits]) << 32) | u[j + v_digits - 1];
      std::uint64_t qhat = numerator / top, rhat = numerator % top;
      while (qhat >= kBase || qhat * next > ((rhat << 32) | u[j + v_digits - 2])) {
        --qhat;
        rhat += top;
        if (rhat >= kBase) break;
      }
      // u[j ..] -= qhat * v
      std::int64_t borrow = 0;
      for (int i = 0; i < v_digits; ++i) {
        const std::uint64_t p = qhat * v[i];
        const std::int64_t t = static_cast<std::int64_t>(u[i + j]) - borrow - static_cast<std::int64_t>(p & 0xffffffffu);
        u[i + j] = static_cast<std::uint32_t>(t);
        borrow = static_cast<std::int64_t>(p >> 32) - (t >> 32);
      }
      const std::int64_t t = static_cast<std::int64_t>(u[j + v_digits]) - borrow;
      u[j + v_digits] = static_cast<std::uint32_t>(t);
      if (t < 0) {  // qhat was one too large: add v back
        --qhat;
        std::uint64_t carry = 0;
        for (int i = 0; i < v_digits; ++i) {
          const std::uint64_t sum = static_cast<std::uint64_t>(u[i + j]) + v[i] + carry;
          u[i + j] = static_cast<std::uint32_t>(sum);
          carry = sum >> 32;
        }
        u[j + v_digits] = static_cast<std::uint32_t>(u[j + v_digits] + carry);
      }
      quotient[j] = static_cast<std::uint32_t>(qhat);
    }
  }
  for (int i = 0; i < n; ++i)
    q[i] = (static_cast<std::uint64_t>(quotient[2 * i + 1]) << 32) | quotient[2 * i];
}

void precision_exhausted(const char* function) {
  std::fprintf(stderr, "%s: no rounding decided within the largest working precision\n", function);
  std::abort();
}

}  // namespace arith::mp
