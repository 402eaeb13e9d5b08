#pragma once
// A small fixed-point multi-precision core for the correctly rounded
// functions: unsigned numbers of N 64-bit limbs, one limb of integer part and
// N-1 of fraction, in integer arithmetic only (no floating point anywhere), so
// the results are the same on every machine.
//
// Every operation truncates; the callers bound the error in units of the last
// limb's bit (an "ulp" u = 2^-(64(N-1)) below) and round by Ziv's test.
#include <cstdint>

#include "arith/int128.h"  // multiply_wide
#include "arith/real.h"

namespace arith::mp {

// Value = sum of d[i] * 2^(64 (i - (N-1))): d[N-1] is the integer part.
template <int N>
struct Fixed {
  static_assert(N >= 2);
  std::uint64_t d[N];
  static constexpr int kFractionBits = 64 * (N - 1);
};

template <int N>
inline Fixed<N> from_integer(std::uint64_t v) {
  Fixed<N> r{};
  r.d[N - 1] = v;
  return r;
}

// m * 2^shift, truncated to the fraction bits; it must be below 2^64 (the
// integer limb).
template <int N>
inline Fixed<N> from_scaled(std::uint64_t m, int shift) {
  Fixed<N> r{};
  // Bit position of m's lowest bit, counted from the bottom of d[0].
  const long pos = static_cast<long>(shift) + Fixed<N>::kFractionBits;
  if (pos >= 0) {
    const long limb = pos / 64;
    const int bit = static_cast<int>(pos % 64);
    if (limb < N) r.d[limb] = m << bit;
    if (bit != 0 && limb + 1 < N) r.d[limb + 1] = m >> (64 - bit);
  } else if (pos > -64) {
    r.d[0] = m >> (-pos);
  }
  return r;
}

template <int N>
inline bool is_zero(const Fixed<N>& a) {
  for (int i = 0; i < N; ++i)
    if (a.d[i] != 0) return false;
  return true;
}

template <int N>
inline int compare(const Fixed<N>& a, const Fixed<N>& b) {
  for (int i = N - 1; i >= 0; --i) {
    if (a.d[i] != b.d[i]) return a.d[i] < b.d[i] ? -1 : 1;
  }
  return 0;
}

// a + b; returns the carry out of the integer limb.
template <int N>
inline std::uint64_t add(Fixed<N>& r, const Fixed<N>& a, const Fixed<N>& b) {
  std::uint64_t carry = 0;
  for (int i = 0; i < N; ++i) {
    const std::uint64_t s = a.d[i] + carry;
    const std::uint64_t c1 = s < carry;
    r.d[i] = s + b.d[i];
    carry = c1 + (r.d[i] < s);
  }
  return carry;
}

// a - b; returns the borrow (1 when b > a).
template <int N>
inline std::uint64_t sub(Fixed<N>& r, const Fixed<N>& a, const Fixed<N>& b) {
  std::uint64_t borrow = 0;
  for (int i = 0; i < N; ++i) {
    const std::uint64_t ai = a.d[i];
    const std::uint64_t t = ai - b.d[i];
    const std::uint64_t b1 = ai < b.d[i];
    r.d[i] = t - borrow;
    borrow = b1 + (t < borrow);
  }
  return borrow;
}

// A signed quantity as a magnitude and a sign, for the few places that need one.
template <int N>
struct Signed {
  Fixed<N> magnitude;
  bool negative = false;
};

// a + b for signed values.
template <int N>
inline Signed<N> add_signed(const Signed<N>& a, const Signed<N>& b) {
  Signed<N> r;
  if (a.negative == b.negative) {
    add(r.magnitude, a.magnitude, b.magnitude);
    r.negative = a.negative;
  } else if (compare(a.magnitude, b.magnitude) >= 0) {
    sub(r.magnitude, a.magnitude, b.magnitude);
    r.negative = a.negative;
  } else {
    sub(r.magnitude, b.magnitude, a.magnitude);
    r.negative = b.negative;
  }
  return r;
}

// a + e ulps and a - e ulps (false where a - e would be negative or a + e overflow).
template <int N>
inline bool widen(const Fixed<N>& a, std::uint64_t e, Fixed<N>& lo, Fixed<N>& hi) {
  Fixed<N> err{};
  err.d[0] = e;
  if (sub(lo, a, err) != 0) return false;
  return add(hi, a, err) == 0;
}

// a * b, truncated (error below 1 ulp; the product must stay below 2^64).
template <int N>
inline Fixed<N> mul(const Fixed<N>& a, const Fixed<N>& b) {
  std::uint64_t p[2 * N] = {};
  for (int i = 0; i < N; ++i) {
    if (a.d[i] == 0) continue;
    std::uint64_t carry = 0;
    for (int j = 0; j < N; ++j) {
      std::uint64_t hi, lo;
      multiply_wide(a.d[i], b.d[j], hi, lo);
      lo += carry;
      hi += lo < carry;
      const std::uint64_t old = p[i + j];
      p[i + j] = old + lo;
      hi += p[i + j] < old;
      carry = hi;
    }
    p[i + N] += carry;
  }
  Fixed<N> r;
  for (int i = 0; i < N; ++i) r.d[i] = p[i + N - 1];
  return r;
}

// a * k, exact unless it overflows the integer limb.
template <int N>
inline Fixed<N> mul_small(const Fixed<N>& a, std::uint64_t k) {
  Fixed<N> r;
  std::uint64_t carry = 0;
  for (int i = 0; i < N; ++i) {
    std::uint64_t hi, lo;
    multiply_wide(a.d[i], k, hi, lo);
    lo += carry;
    hi += lo < carry;
    r.d[i] = lo;
    carry = hi;
  }
  return r;
}

// a / k for 0 < k < 2^32, truncated (error below 1 ulp), in 32-bit digits so
// that it needs no 128-bit division.
template <int N>
inline Fixed<N> div_small(const Fixed<N>& a, std::uint32_t k) {
  Fixed<N> r;
  std::uint64_t rem = 0;
  for (int i = N - 1; i >= 0; --i) {
    const std::uint64_t hi_part = (rem << 32) | (a.d[i] >> 32);
    const std::uint64_t q_hi = hi_part / k;
    rem = hi_part % k;
    const std::uint64_t lo_part = (rem << 32) | (a.d[i] & 0xffffffffu);
    const std::uint64_t q_lo = lo_part / k;
    rem = lo_part % k;
    r.d[i] = (q_hi << 32) | q_lo;
  }
  return r;
}

// a * 2^-s, truncated.
template <int N>
inline Fixed<N> shift_right(const Fixed<N>& a, long s) {
  Fixed<N> r{};
  if (s >= 64L * N) return r;
  const int limbs = static_cast<int>(s / 64), bits = static_cast<int>(s % 64);
  for (int i = 0; i + limbs < N; ++i) {
    std::uint64_t v = a.d[i + limbs] >> bits;
    if (bits != 0 && i + limbs + 1 < N) v |= a.d[i + limbs + 1] << (64 - bits);
    r.d[i] = v;
  }
  return r;
}

// a * 2^s, the bits beyond the integer limb dropped.
template <int N>
inline Fixed<N> shift_left(const Fixed<N>& a, long s) {
  Fixed<N> r{};
  if (s >= 64L * N) return r;
  const int limbs = static_cast<int>(s / 64), bits = static_cast<int>(s % 64);
  for (int i = N - 1; i >= limbs; --i) {
    std::uint64_t v = a.d[i - limbs] << bits;
    if (bits != 0 && i - limbs - 1 >= 0) v |= a.d[i - limbs - 1] >> (64 - bits);
    r.d[i] = v;
  }
  return r;
}

// Index of the highest set bit counted from the bottom of d[0], or -1 for 0.
template <int N>
inline long top_bit(const Fixed<N>& a) {
  for (int i = N - 1; i >= 0; --i) {
    if (a.d[i] != 0) return 64L * i + 63 - __builtin_clzll(a.d[i]);
  }
  return -1;
}

// For a nonzero a < 1: a = t * 2^-z with t in [1/2, 1); returns t and sets z.
template <int N>
inline Fixed<N> normalize(const Fixed<N>& a, long& z) {
  z = Fixed<N>::kFractionBits - 1 - top_bit(a);
  return shift_left(a, z);
}

// floor(a / b) for b != 0 (error below 1 ulp).
void divide_limbs(const std::uint64_t* a, const std::uint64_t* b, std::uint64_t* q, int n);
template <int N>
inline Fixed<N> div(const Fixed<N>& a, const Fixed<N>& b) {
  Fixed<N> q;
  divide_limbs(a.d, b.d, q.d, N);
  return q;
}

// The table constant c (integer limb, then fraction limbs from the top),
// truncated to N limbs (error below 1 ulp).
template <int N>
inline Fixed<N> load(const std::uint64_t* c) {
  Fixed<N> r;
  for (int i = 0; i < N; ++i) r.d[N - 1 - i] = c[i];
  return r;
}

// Bits [low, low + 64) of the integer of n limbs m (zeros outside it).
std::uint64_t bits_at(const std::uint64_t* m, int n, long low);

// The extended value nearest to (-1)^negative * m * 2^exponent, where m is the
// integer of n limbs (least significant first): ties to even, subnormals,
// overflow to infinity.
ExtendedBits round_to_extended(bool negative, const std::uint64_t* m, int n, long exponent);

// Shown every interval that Ziv's test judges, when set: for the tests that
// check the error bounds hold (the exact value inside [lo, hi] 2^exponent).
using IntervalObserver = void (*)(bool negative, const std::uint64_t* lo, const std::uint64_t* hi, int n,
                                  long exponent);
inline thread_local IntervalObserver interval_observer = nullptr;

// Ziv's test: when v ± e ulps, scaled by 2^scale, round to the same extended
// value, the value within them does too; stores it and returns true.
template <int N>
inline bool settle(bool negative, const Fixed<N>& v, std::uint64_t e, long scale,
                   ExtendedBits& out) {
  Fixed<N> lo, hi;
  if (!widen(v, e, lo, hi)) return false;
  const long exponent = scale - Fixed<N>::kFractionBits;
  if (interval_observer) interval_observer(negative, lo.d, hi.d, N, exponent);
  const ExtendedBits a = round_to_extended(negative, lo.d, N, exponent);
  const ExtendedBits b = round_to_extended(negative, hi.d, N, exponent);
  if (a.significand != b.significand || a.sign_exponent != b.sign_exponent) return false;
  out = a;
  return true;
}

// Special values, and the test for the arguments outside every domain's
// finite part (the functions answer them as IEEE does, not by the loop).
inline constexpr ExtendedBits kOneBits{std::uint64_t{1} << 63, 0x3fff};
inline constexpr ExtendedBits kInfinityBits{std::uint64_t{1} << 63, 0x7fff};
inline constexpr ExtendedBits kNaNBits{std::uint64_t{3} << 62, 0x7fff};
inline bool is_nan_or_infinity(ExtendedBits b) { return (b.sign_exponent & 0x7fff) == 0x7fff; }
inline bool is_nan(ExtendedBits b) { return is_nan_or_infinity(b) && (b.significand << 1) != 0; }

// The argument's sign, significand and exponent: |x| = m * 2^exponent, with m's
// top bit set (subnormals normalized); m = 0 for a zero.
struct Unpacked {
  bool negative;
  std::uint64_t m;
  long exponent;
};
Unpacked unpack(ExtendedBits bits);

// Ziv's loop: the attempts at rising precisions, until one settles. Attempt is
// a class template with `static bool run(const Unpacked&, ExtendedBits&)`.
[[noreturn]] void precision_exhausted(const char* function);

// The number of limbs of the attempt that settled this thread's last call
// (for the tests and the tools that study the loop).
inline thread_local int settled_limbs = 0;
// Attempts with fewer limbs are skipped: for the tests of the higher precisions,
// which the arguments met in practice never reach.
inline thread_local int minimum_limbs = 0;

template <template <int> class Attempt, int N, int... More>
bool try_precisions(const Unpacked& x, ExtendedBits& r) {
  if (N >= minimum_limbs && Attempt<N>::run(x, r)) {
    settled_limbs = N;
    return true;
  }
  if constexpr (sizeof...(More) > 0) return try_precisions<Attempt, More...>(x, r);
  return false;
}

template <template <int> class Attempt>
ExtendedBits ziv(const Unpacked& x, const char* function) {
  ExtendedBits r;
  if (try_precisions<Attempt, 4, 6, 10, 18, 34, 66, 130, 258>(x, r)) return r;
  precision_exhausted(function);
}

}  // namespace arith::mp
