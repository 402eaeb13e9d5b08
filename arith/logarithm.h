#pragma once
// log x (natural), correctly rounded (to nearest, ties to even) to the
// extended format, for x > 0.
//
// The fast path, for every positive finite x (subnormals included):
//   x = 2^e·m, m in [1, 2); m nearest 1 + i/256 (i = 0 ... 256);
//   log x = (e + s) ln2 + (log(1/c) - s ln2) + log(1 + r), r = m c - 1,
//   with c ~ 1/(1 + i/256) and log(1/c) - s ln2 from a table
//   (generated/logarithm_table.h), |r| <= 2^-9 (1 + 2^-20), and
//   log(1 + r) = r - r²/2 + r³ (1/3 - r/4 + ... - r^7/10).
// Near 1 (the entries of m = 1 and m = 2 with e + s = 0) the table adds
// nothing: log x is log(1 + r) alone, so its relative error stays small down
// to the smallest |x - 1|, and log 1 is +0.
// hi + lo is known within the bound worked out at estimate(); the rounding
// test of exponential_logarithm_double_word.h settles the rounded value or
// hands x to the multi-precision exact_log.
#include <bit>
#include <cstdint>

#include "exact_functions.h"
#include "exponential_logarithm_double_word.h"
#include "generated/logarithm_table.h"
#include "real.h"

namespace arith {

namespace logarithm_detail {

// log x = hi + lo within |tail|·2^-61 + |hi + lo|·2^-88.
struct Estimate {
  Real hi, lo, tail;
};

// For x > 0 and finite. The error bound, step by step (|r1| <= 2^-9(1 + 2^-20)):
//  - reduction: m = mh + ml in halves; mh·c - 1 is exact (Sterbenz: mh·c is
//    within 2^-8 of 1) and so is ml·c (24-bit c), so r = r1 + r2 exactly
//    (TwoSum), |r2| <= 2^-64·|r1|;
//  - series: the terms beyond r^10/10 add up to less than 2^-93.4·|r1|;
//    log(1 + r1 + r2) - log(1 + r1) is r2 (1 - r1 + r1²) within 2^-91·|r1|;
//  - r1²/2 = a²/2 + (a b + b²/2), a + b = r1 in halves, a² exact, the rest
//    rounded by 2^-96·r1²; r1 - r1²/2 = head.s + head.t exactly (Fast2Sum);
//  - the tail r1³·q (q ~ 1/3): 1/3 rounded and q's last addition put q within
//    1.77·2^-64 relative, r1³ and the product add 3·2^-64: the tail is within
//    |tail|·2^-61.7, then rounded into p_lo by 2^-64·|p_lo| more;
//  - e·ln2_hi exact (|e| <= 16446, 49-bit ln2_hi), both Fast2Sums exact;
//    e·ln2_lo and the sum of the low parts rounded by 2^-99 (only where e != 0,
//    and then |log x| >= 0.34), the tables within 2^-114 and 2^-116 relative.
// Where e + s = 0 and i is not 0 or 256, |log x| >= 2^-11 (logarithm_table.py
// checks it), so the absolute errors of order 2^-100 stay below 2^-89
// relative. In all: |tail|·2^-61 + 2^-88·|log x|.
[[gnu::always_inline]] inline Estimate estimate(Real x) {
  using namespace logarithm_table;
  using double_word::fast_two_sum;
  using double_word::Halves;
  using double_word::split;
  using double_word::Sum;
  const ExtendedBits bits = to_bits(x);
  std::uint64_t significand = bits.significand;
  int biased = bits.sign_exponent;
  if (biased == 0) [[unlikely]] {  // subnormal: normalize
    const int shift = std::countl_zero(significand);
    significand <<= shift;
    biased = 1 - shift;
  }
  // The top nine bits below the integer bit, rounded up at half: the index of
  // the nearest 1 + i/256.
  const Entry& entry = kEntries[((significand >> 54) - 511) >> 1];
  const int exponent = biased - kExponentBias + entry.exponent_step;
  const Real m = from_bits({significand, static_cast<std::uint16_t>(kExponentBias)});
  const Real c = entry.reciprocal;
  const Halves mh = split(m);
  const Sum r = double_word::two_sum(mh.hi * c - 1, mh.lo * c);

  const Halves a = split(r.s);
  const Sum head = fast_two_sum(r.s, -(a.hi * a.hi * 0.5L));
  const Real square_rest = a.hi * a.lo + a.lo * a.lo * 0.5L;
  Real q = kSeries[10];
  for (int n = 9; n >= 3; --n) q = q * r.s + kSeries[n];
  const Real square = r.s * r.s;
  const Real tail = square * r.s * q;
  const Real p_lo = tail + (((head.t - square_rest) + r.t) + (square * r.t - r.s * r.t));

  const Real e = exponent;
  const Sum table = fast_two_sum(e * kLn2Hi, entry.log_hi);
  const Sum lead = fast_two_sum(table.s, head.s);
  const Real lo = ((lead.t + table.t) + (e * kLn2Lo + entry.log_lo)) + p_lo;
  return {lead.s, lo, tail};
}

// log x rounded, true, where the fast path decides it; false otherwise. For x
// > 0 and finite.
[[gnu::always_inline]] inline bool fast_path(Real x, Real& result) {
  const Estimate e = estimate(x);
  // Twice the bound, as the rounding test asks (|hi| against |hi + lo|: within
  // 2^-8 where the tail is large, and the tail's factor has room for it).
  const Real error = fabs(e.tail) * 0x1p-59L + fabs(e.hi) * 0x1p-86L;
  return double_word::round_if_decided(e.hi, e.lo, error, result);
}

}  // namespace logarithm_detail

// log x for x > 0 (+∞ for +∞); the caller checks the domain.
[[gnu::always_inline]] inline Real logarithm(Real x) {
  if (isinf(x)) [[unlikely]] return x;
  Real y;
  if (logarithm_detail::fast_path(x, y)) [[likely]] return y;
  return exact_log(x);
}

}  // namespace arith
