#pragma once
// e^x, correctly rounded (to nearest, ties to even) to the extended format.
//
// The fast path, for |x| <= 11354 (results normal, far from overflow):
//   x = k ln2/256 + r, k = nearest whole number to x·256/ln2, |r| <= 2^-9.5;
//   e^x = 2^(k >> 8) · 2^((k & 255)/256) · e^r, the middle factor from a table
//   (generated/exponential_table.h, 32-bit hi + 64-bit lo), e^r = 1 + p with
//   p = r + r²/2 + r³ (1/3! + r/4! + ... + r^5/8!).
// The sum is carried as hi + lo with an error below 2^-89 relative (the bound
// is worked out at estimate()); the rounding test of
// exponential_logarithm_double_word.h then either settles the rounded value
// or hands x to the multi-precision exact_exp, about once in 10^7 arguments.
// Every other x goes to exact_exp too, except those whose value is plain:
// NaN, beyond the overflow (+∞), below the smallest subnormal's half (+0).
#include <cstdint>

#include "exact_functions.h"
#include "exponential_logarithm_double_word.h"
#include "generated/exponential_table.h"
#include "real.h"

namespace arith {

namespace exponential_detail {

// The fast path's domain: 11354/ln2 < 16381, so 2^(k >> 8) times a number in
// [0.99, 2.01) is normal and finite.
inline constexpr Real kFastLimit = 11354.0L;

// e^x = (hi + lo)·2^exponent within 2^-89·|hi + lo|·2^exponent.
struct Estimate {
  Real hi, lo;
  int exponent;
};

// For |x| <= kFastLimit. The error bound, step by step (|k| < 2^22, |r| <=
// 2^-9.5; "abs" errors are in units of the result's 2^(k >> 8)·2^(j/256)):
//  - reduction: x - k·step_hi is exact (both are multiples of 2^-73 once
//    k != 0, their difference below 2^-9); k·step_lo (< 2^-29) is rounded by
//    2^-94 and step_hi + step_lo misses ln2/256 by 2^-115, 2^-93 times k:
//    r = r1 + r2 (exact TwoSum) within 1.5·2^-93;
//  - series: the terms beyond r^8/8! add up to less than 2^-103;
//  - r1²/2 = a²/2 + (a b + b²/2) with a + b = r1 split in halves, a² exact, the
//    rest rounded by 2^-115; r + r²/2 = head.s + head.t exactly (Fast2Sum);
//  - the cubic tail r1³·q: q within 2^-66 (1/3! rounded, one addition), r1³
//    and the product rounded three times: 1.06·2^-93;
//  - e^(r1 + r2) - e^r1 is r2 (1 + r1) within |r2|·r1² < 2^-93;
//  - p_lo's last addition: 2^-95;
//  so p is known within 3.8·2^-93. Then 2^(j/256)·(1 + p): the table within
//  2^-96; hi·(p halves) exact, Fast2Sum exact; the low sum (< 2^-29.8) and
//  hi·p_lo rounded by 2^-93 + 2^-94 + 2^-96 and less.
// In all 5.6·2^-93 < 2^-90.5 of a result that is at least 0.99: below 2^-89.
[[gnu::always_inline]] inline Estimate estimate(Real x) {
  using namespace exponential_table;
  using double_word::fast_two_sum;
  using double_word::Halves;
  using double_word::split;
  using double_word::Sum;
  // Adding 1.5·2^63 rounds x·256/ln2 (|.| < 2^22.1) to a whole number, which
  // the sum's significand then holds in its low bits.
  const Real shifter = 0xc000000000000000p0L;
  const Real shifted = x * kInverseStep + shifter;
  const Real k_real = shifted - shifter;
  const std::int64_t k = static_cast<std::int64_t>(to_bits(shifted).significand - 0xc000000000000000ULL);

  const Sum r = double_word::two_sum(x - k_real * kStepHi, -(k_real * kStepLo));
  const Halves a = split(r.s);
  const Sum head = fast_two_sum(r.s, a.hi * a.hi * 0.5L);
  const Real square_rest = a.hi * a.lo + a.lo * a.lo * 0.5L;
  Real q = kInverseFactorial[8];
  for (int n = 7; n >= 3; --n) q = q * r.s + kInverseFactorial[n];
  const Real tail = r.s * r.s * r.s * q;
  const Real p_lo = tail + (((head.t + square_rest) + r.t) + r.s * r.t);

  const PowerOfTwo& power = kPowers[k & 255];
  const Real t_hi = power.hi;
  const Halves p_hi = split(head.s);
  const Sum lead = fast_two_sum(t_hi, t_hi * p_hi.hi);
  const Real lo = (((lead.t + t_hi * p_hi.lo) + power.lo * (head.s + p_lo)) + power.lo) + t_hi * p_lo;
  return {lead.s, lo, static_cast<int>(k >> 8)};
}

// 2^n for a normal power.
inline Real power_of_two(int n) {
  return from_bits({0x8000000000000000ULL, static_cast<std::uint16_t>(n + kExponentBias)});
}

// e^x rounded, true, where the fast path decides it; false otherwise.
[[gnu::always_inline]] inline bool fast_path(Real x, Real& result) {
  if (!(fabs(x) <= kFastLimit)) return false;
  const Estimate e = estimate(x);
  Real y;
  // 2^-88·|hi|: twice the bound, as the rounding test asks, with room for
  // |hi| against |hi + lo| (within 2^-29).
  if (!double_word::round_if_decided(e.hi, e.lo, fabs(e.hi) * 0x1p-88L, y)) return false;
  result = y * power_of_two(e.exponent);
  return true;
}

// e^x for the arguments the fast path leaves.
[[gnu::cold, gnu::noinline]] inline Real outside_fast_path(Real x) {
  if (isnan(x)) return x;
  // e^11357 is beyond (2 - 2^-64)·2^16383, which rounds to ∞; e^-11400 is
  // below 2^-16446, half the smallest subnormal, which rounds to 0.
  if (x > 11357) return from_bits({0x8000000000000000ULL, 0x7fff});
  if (x < -11400) return 0;
  return exact_exp(x);
}

}  // namespace exponential_detail

// e^x for every x.
[[gnu::always_inline]] inline Real exponential(Real x) {
  Real y;
  if (exponential_detail::fast_path(x, y)) [[likely]] return y;
  return exponential_detail::outside_fast_path(x);
}

}  // namespace arith
