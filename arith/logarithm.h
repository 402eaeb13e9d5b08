#pragma once
// log x (natural), correctly rounded (to nearest, ties to even) to the
// extended format, for x > 0.
//
// The fast path, for every positive finite x (subnormals included):
//   x = 2^e·m, m in [1, 2] (its 53-bit head nearest 1 + i/256, i = 0 ... 256);
//   log x = (e + s) ln2 + (log(1/c) - s ln2) + log(1 + r), r = m c - 1,
//   with c ~ 1/(1 + i/256) and log(1/c) - s ln2 from a table
//   (generated/logarithm_table.h), |r| <= 1.25·2^-9, and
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

// log x = hi + lo within |tail|·2^-61 + |hi + lo|·2^-88; |size| is |log x|
// within a factor 1 + 2^-8, known early.
struct Estimate {
  Real hi, lo, tail, size;
};

// x = 2^e·(m_hi + m_lo), m_hi with 53 bits near [1, 2], |m_lo| <= 2^-53, and
// the table index of m_hi.
struct Decoded {
  Real m_hi, m_lo;
  int exponent;
  unsigned index;
};

// Within a double's normal range x goes through a double (m_hi is x rounded
// to 53 bits, scaled by a power of two): reading a Real's bits from memory
// stalls the processor for longer than all the arithmetic here. Beyond that
// range, from the bits.
[[gnu::always_inline]] inline Decoded decode(Real x) {
  const double d = static_cast<double>(x);
  const std::uint64_t b = std::bit_cast<std::uint64_t>(d);
  const int biased = static_cast<int>(b >> 52);  // x > 0: no sign bit
  // The top nine bits below the integer bit, rounded up at half: the index of
  // the nearest 1 + i/256 (i = 0 ... 256).
  if (biased >= 2 && biased <= 2045) [[likely]] {
    const int e = biased - 1023;
    const Real down = std::bit_cast<double>(static_cast<std::uint64_t>(1023 - e) << 52);  // 2^-e
    const Real m_hi = std::bit_cast<double>((b & 0x000fffffffffffffULL) | 0x3ff0000000000000ULL);
    return {m_hi, x * down - m_hi, e, static_cast<unsigned>(((b >> 43) & 0x1ff) + 1) >> 1};
  }
  const ExtendedBits bits = to_bits(x);
  std::uint64_t significand = bits.significand;
  int biased_x = bits.sign_exponent;
  if (biased_x == 0) {  // subnormal: normalize
    const int shift = std::countl_zero(significand);
    significand <<= shift;
    biased_x = 1 - shift;
  }
  const Real m = from_bits({significand, static_cast<std::uint16_t>(kExponentBias)});
  const Real m_hi = from_bits({significand & ~std::uint64_t{0x7ff}, static_cast<std::uint16_t>(kExponentBias)});
  return {m_hi, m - m_hi, biased_x - kExponentBias, static_cast<unsigned>(((significand >> 54) & 0x1ff) + 1) >> 1};
}

// For x > 0 and finite. The error bound, step by step (|r1| <= 1.25·2^-9):
//  - reduction: m_hi·c - 1 is exact (53 and 11 bits; Sterbenz: m_hi·c is
//    within 2^-8 of 1) and so is m_lo·c, so r = r1 + r2 exactly: Fast2Sum is
//    exact even where |r1| < |m_lo·c| <= 2^-53, since the sum then has at
//    most 23 bits; |r2| <= 2^-64·|r1|;
//  - series: the terms beyond r^10/10 add up to less than 2^-90·|r1|;
//    log(1 + r1 + r2) - log(1 + r1) is r2 (1 - r1 + r1²) within 2^-89·|r1|;
//  - r1²/2 = a²/2 + (a b + b²/2), a + b = r1 in halves, a² exact, the rest
//    rounded by 2^-96·r1²;
//  - the tail r1³·q (q ~ 1/3): 1/3 rounded and q's last addition put q within
//    1.77·2^-64 relative (the other roundings are of terms below 2^-10), r1³
//    and the product add 3·2^-64: the tail is within
//    |tail|·2^-61.7, then rounded into p_lo by 2^-64·|p_lo| more;
//  - e·ln2_hi exact (|e| <= 16446, 49-bit ln2_hi), the three Fast2Sums exact;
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
  const Decoded decoded = decode(x);
  const Entry& entry = kEntries[decoded.index];
  const int exponent = decoded.exponent + entry.exponent_step;
  const Real c = entry.reciprocal;
  const Sum r = fast_two_sum(decoded.m_hi * c - 1, decoded.m_lo * c);

  // (e + s) ln2 + table + r1 - a²/2 = v.s + v.t + u.t exactly: r1 joins the
  // table's part first, before a² is ready (|table| >= |r1| or table = 0:
  // logarithm_table.py checks it).
  const Real e = exponent;
  const Sum table = fast_two_sum(e * kLn2Hi, entry.log_hi);
  const Sum u = fast_two_sum(table.s, r.s);
  const Halves a = split(r.s);
  const Sum v = fast_two_sum(u.s, -(a.hi * a.hi * 0.5L));
  const Real square_rest = a.hi * a.lo + a.lo * a.lo * 0.5L;
  // q = 1/3 - r/4 + ... - r^7/10 in pairs (Estrin's scheme, a shorter chain
  // of dependent steps than Horner's), 1/3 added last: one rounding at its size.
  const Real square = r.s * r.s;
  const Real pair56 = kSeries[5] + kSeries[6] * r.s, pair78 = kSeries[7] + kSeries[8] * r.s,
             pair910 = kSeries[9] + kSeries[10] * r.s;
  const Real upper = pair78 + pair910 * square;
  const Real q = kSeries[3] + ((kSeries[4] * r.s + pair56 * square) + upper * (square * square));
  const Real tail = square * r.s * q;
  const Real p_lo = tail + ((r.t - square_rest) + (square * r.t - r.s * r.t));
  const Real lo = ((v.t + u.t) + (table.t + (e * kLn2Lo + entry.log_lo))) + p_lo;
  return {v.s, lo, tail, u.s};
}

// log x rounded, true, where the fast path decides it; false otherwise. For x
// > 0 and finite.
[[gnu::always_inline]] inline bool fast_path(Real x, Real& result) {
  const Estimate e = estimate(x);
  // Twice the bound and more: room for |size| against |log x| (within 2^-8)
  // and the rounding test's slack, 2^-64 of |lo| <= 1.01·|tail| + 2^-35.
  const Real error = fabs(e.tail) * 0x1p-59L + fabs(e.size) * 0x1p-86L;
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
