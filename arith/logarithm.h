#pragma once
// log x (natural), correctly rounded (to nearest, ties to even) to the
// extended format, for x > 0.
//
// The fast path, for every positive finite x (subnormals included):
//  - within 2^-24 of 1, log(1 + t) = t - t²/2 + t³/3 - t⁴/4 with t = x - 1
//    (exact), as hi = t and lo = the rest (near_one(), below);
//  - elsewhere, where the compiler has 128-bit integers, in fixed point
//    (logarithm_fixed_point.h), the rounding test in integers too;
//  - elsewhere on other machines, with a table of 257 entries
//    (generated/logarithm_table.h) and double-word steps:
//      x = 2^e·m, m in [1, 2] (its 53-bit head nearest 1 + i/256, i = 0 ... 256);
//      log x = (e + s) ln2 + (log(1/c) - s ln2) + log(1 + r), r = m c - 1,
//      with c ~ 1/(1 + i/256) and log(1/c) - s ln2 from the table, |r| <=
//      1.25·2^-9, and log(1 + r) = r - r²/2 + r³ (1/3 - r/4 + ... - r^7/10);
//      near 1 (the entries of m = 1 and m = 2 with e + s = 0) the table adds
//      nothing, so the relative error stays small down to the smallest |x - 1|.
// Each knows its value within a proven bound; a rounding test settles the
// rounded value or hands x to the multi-precision exact_log.
#include <bit>
#include <cstdint>

#include "arith/exact_functions.h"
#include "arith/exponential_logarithm_double_word.h"
#include "arith/int128.h"  // ARITH_INT128
#include "arith/real.h"
#ifdef ARITH_INT128
#include <type_traits>

#include "arith/logarithm_fixed_point.h"
#else
#include "arith/generated/logarithm_table.h"
#endif

namespace arith {

namespace logarithm_detail {

// log(1 + t) for t = x - 1, |t| <= 2^-24 + 2^-54: hi = t and lo = t²·(-1/2 +
// t (1/3 - t/4)). The series beyond t⁴ is below 2^-98·|t|; 1/3 - t/4, t·(...)
// and -1/2 + t·(...) are rounded by 2^-65 of 1/2 at most, t² and the last
// product by 2^-64 each: lo within 2.6·2^-64·|lo| <= 1.3·2^-88·|t|. With the
// rounding test's 2^-64 of |lo| + error, 2^-87·|t| is enough.
[[gnu::always_inline]] inline bool near_one(Real x, Real& result) {
  const Real t = x - 1;
  const Real lo = (t * t) * (-0.5L + t * (0xaaaaaaaaaaaaaaabp-65L - t * 0.25L));
  return double_word::round_if_decided(t, lo, fabs(t) * 0x1p-87L, result);
}

// A finite x > 0's significand with its integer bit set and its biased
// exponent (a subnormal's normalized: below 1 for the field's 0).
struct Normalized {
  std::uint64_t significand;
  int biased;
};
[[gnu::always_inline]] inline Normalized normalized(ExtendedBits bits) {
  if (bits.sign_exponent != 0) return {bits.significand, bits.sign_exponent};
  const int shift = std::countl_zero(bits.significand);
  return {bits.significand << shift, 1 - shift};
}

// x > 0 through a double: d, x rounded to 53 bits, its bits and exponent,
// and whether d lies within the double's normal range away from its ends
// (biased exponent 2 ... 2045), where 2^-exponent is a double too.
struct ThroughDouble {
  double d;
  std::uint64_t bits;
  int exponent;
  bool in_range;
};
[[gnu::always_inline]] inline ThroughDouble through_double(Real x) {
  const double d = static_cast<double>(x);
  const std::uint64_t b = std::bit_cast<std::uint64_t>(d);
  const int biased = static_cast<int>(b >> 52);  // x > 0: no sign bit
  return {d, b, biased - 1023, biased >= 2 && biased <= 2045};
}
// 2^-e, for a ThroughDouble's exponent in range.
[[gnu::always_inline]] inline Real power_of_two_down(int e) {
  return std::bit_cast<double>(static_cast<std::uint64_t>(1023 - e) << 52);
}

#ifdef ARITH_INT128

// x = 2^exponent·significand·2^-63 (significand >= 2^63), head a 53-bit head
// of it (see logarithm_fixed_point::estimate); finite false for +∞.
struct Parts {
  std::uint64_t significand, head;
  int exponent;
  bool near_one, finite;
};

[[gnu::always_inline]] inline Parts from_bits_of(Real x) {
  const ExtendedBits bits = to_bits(x);
  if (bits.sign_exponent == 0x7fff) return {0, 0, 0, false, false};
  const auto [significand, biased] = normalized(bits);
  const int e = biased - kExponentBias;
  const bool near = (e == 0 && significand - (std::uint64_t{1} << 63) < (std::uint64_t{1} << 39)) ||
                    (e == -1 && significand > std::uint64_t{0} - (std::uint64_t{1} << 40));
  return {significand, significand >> 11, e, near, true};
}

// On the x87, within a double's normal range, x goes through a double
// (rounded to 53 bits, with the exact rest in a second one): reading a
// Real's bits from memory stalls the processor for longer than all the
// arithmetic here. The software type gives its bits at once.
[[gnu::always_inline]] inline Parts decode(Real x) {
  if constexpr (std::is_same_v<Real, long double>) {
    const auto [d, b, e, in_range] = through_double(x);
    if (in_range) [[likely]] {
      const Real down = power_of_two_down(e);
      const std::uint64_t fraction = b & 0x000fffffffffffffULL;
      // d within (1 - 2^-24, 1 + 2^-24), by its bits.
      constexpr std::uint64_t kBelow = 0x3fefffffe0000000ULL, kAbove = 0x3ff0000010000000ULL;
      const bool near = b - (kBelow + 1) < kAbove - (kBelow + 1);
      const std::uint64_t head_bits = fraction | (std::uint64_t{1} << 52);
      // A double (as vortell's arguments are) has no rest, and the integer
      // steps need not wait for it.
      if (x == Real(d)) return {head_bits << 11, head_bits, e, near, true};
      const double head = std::bit_cast<double>(fraction | 0x3ff0000000000000ULL);
      // x·2^-e - head: exact, |rest| <= 2^-53, a multiple of 2^-63 (of 2^-64
      // where x rounded up to the power of two d).
      const std::int64_t rest = static_cast<std::int64_t>(static_cast<double>(x * down - head) * 0x1p64);
      if (fraction == 0 && rest < 0) [[unlikely]]  // x just below 2^e: m = 2 - |rest|·2^-63, head 2 - 2^-52
        return {static_cast<std::uint64_t>(rest), (std::uint64_t{1} << 53) - 1, e - 1, near, true};
      return {(head_bits << 11) + static_cast<std::uint64_t>(rest >> 1), head_bits, e, near, true};
    }
  }
  return from_bits_of(x);
}

// v·2^-112 rounded, once v is decided. On the x87 its two halves load as
// whole numbers (exact; the low one less 2^63, which joins it exactly), and a
// single addition rounds their sum: quicker than loading a Real's bits, and
// the rounding test need not finish first. Elsewhere from the bits.
[[gnu::always_inline]] inline Real rounded(logarithm_fixed_point::Int128 v) {
  if constexpr (std::is_same_v<Real, long double>) {
    const Real low = Real(static_cast<std::int64_t>(static_cast<std::uint64_t>(v) - (std::uint64_t{1} << 63))) + 0x1p63L;
    return (Real(static_cast<std::int64_t>(v >> 64)) * 0x1p64L + low) * 0x1p-112L;
  } else {
    const logarithm_fixed_point::Rounded r = logarithm_fixed_point::round(v);
    return from_bits({r.significand, static_cast<std::uint16_t>((r.negative ? 0x8000 : 0) | (r.exponent + kExponentBias))});
  }
}

// log x rounded, true, where the fast path decides it; false otherwise (+∞
// included). For x > 0.
[[gnu::always_inline]] inline bool fast_path(Real x, Real& result) {
  const Parts parts = decode(x);
  if (!parts.finite) [[unlikely]] return false;
  if (parts.near_one) [[unlikely]] return near_one(x, result);
  const logarithm_fixed_point::Int128 v = logarithm_fixed_point::estimate(parts.significand, parts.head, parts.exponent);
  if (!logarithm_fixed_point::decided(v)) [[unlikely]] return false;
  result = rounded(v);
  return true;
}

#else

// log x = hi + lo within |tail|·2^-61 + |hi + lo|·2^-88.
struct Estimate {
  Real hi, lo, tail;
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
  const auto [d, b, e, in_range] = through_double(x);
  // The top nine bits below the integer bit, rounded up at half: the index of
  // the nearest 1 + i/256 (i = 0 ... 256).
  if (in_range) [[likely]] {
    const Real down = power_of_two_down(e);
    const Real m_hi = std::bit_cast<double>((b & 0x000fffffffffffffULL) | 0x3ff0000000000000ULL);
    return {m_hi, x * down - m_hi, e, static_cast<unsigned>(((b >> 43) & 0x1ff) + 1) >> 1};
  }
  const auto [significand, biased_x] = normalized(to_bits(x));
  const Real m = from_bits({significand, static_cast<std::uint16_t>(kExponentBias)});
  const Real m_hi = from_bits({significand & ~std::uint64_t{0x7ff}, static_cast<std::uint16_t>(kExponentBias)});
  return {m_hi, m - m_hi, biased_x - kExponentBias, static_cast<unsigned>(((significand >> 54) & 0x1ff) + 1) >> 1};
}

// For x > 0 and finite. The error bound (|r1| <= 1.25·2^-9) is worked out
// beside each step; the sum is at the end.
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
  // m_hi·c - 1 is exact (53 and 11 bits; Sterbenz: m_hi·c is within 2^-8 of
  // 1) and so is m_lo·c, so r = r1 + r2 exactly: Fast2Sum is exact even where
  // |r1| < |m_lo·c| <= 2^-53, since the sum then has at most 23 bits; |r2| <=
  // 2^-64·|r1|. log(1 + r1 + r2) - log(1 + r1) is r2 (1 - r1 + r1²) within
  // 2^-89·|r1|.
  const Sum r = fast_two_sum(decoded.m_hi * c - 1, decoded.m_lo * c);

  // (e + s) ln2 + table + r1 - a²/2 = v.s + v.t + u.t exactly: r1 joins the
  // table's part first, before a² is ready (|table| >= |r1| or table = 0:
  // logarithm_table.py checks it). e·ln2_hi is exact (|e| <= 16446, 49-bit
  // ln2_hi), the three Fast2Sums too; the table is within 2^-114 and 2^-116
  // relative.
  const Real e = exponent;
  const Sum table = fast_two_sum(e * kLn2Hi, entry.log_hi);
  const Sum u = fast_two_sum(table.s, r.s);
  // r1²/2 = a²/2 + (a b + b²/2), a + b = r1 in halves: a² exact, the rest
  // (in small, below) rounded by 2^-96·r1².
  const Halves a = split(r.s);
  const Sum v = fast_two_sum(u.s, -(a.hi * a.hi * 0.5L));
  // The small parts at once, so that few values wait for the series.
  // e·ln2_lo and the sum of the low parts are rounded by 2^-99 (only where
  // e != 0, and then |log x| >= 0.34).
  const Real square = r.s * r.s;
  const Real small = (((v.t + u.t) + (table.t + (e * kLn2Lo + entry.log_lo))) +
                      (r.t - (a.hi * a.lo + a.lo * a.lo * 0.5L))) + (square * r.t - r.s * r.t);
  // q = 1/3 - r/4 + ... - r^7/10 in pairs (Estrin's scheme, a shorter chain
  // of dependent steps than Horner's), 1/3 added last: one rounding at its size.
  // The terms beyond r^10/10 add up to less than 2^-90·|r1|; the coefficients
  // from 1/5 on (doubles) miss by 2^-91·|r1|. 1/3 rounded and q's last
  // addition put q within 1.77·2^-64 relative (the other roundings are of
  // terms below 2^-10).
  const double* c5 = kSeriesFrom5;  // 1/5, -1/6, ..., -1/10
  const Real pair56 = c5[0] + c5[1] * r.s, pair78 = c5[2] + c5[3] * r.s, pair910 = c5[4] + c5[5] * r.s;
  const Real upper = pair78 + pair910 * square;
  const Real q = kSeries3 + ((kSeries4 * r.s + pair56 * square) + upper * (square * square));
  // The tail r1³·q: r1³ and the product add 3·2^-64, so it is within
  // |tail|·2^-61.7, then rounded into lo by 2^-64·|lo| more.
  const Real tail = square * r.s * q;
  // Where e + s = 0 and i is not 0 or 256, |log x| >= 2^-11
  // (logarithm_table.py checks it), so the absolute errors of order 2^-100
  // stay below 2^-89 relative. In all: |tail|·2^-61 + 2^-88·|log x|.
  return {v.s, small + tail, tail};
}

// log x rounded, true, where the fast path decides it; false otherwise (+∞
// included). For x > 0.
[[gnu::always_inline]] inline bool fast_path(Real x, Real& result) {
  if (isinf(x)) [[unlikely]] return false;
  const Estimate e = estimate(x);
  // Twice the bound and more: room for |hi| against |log x| (within 2^-17)
  // and the rounding test's slack, 2^-64 of |lo| <= 1.01·|tail| + 2^-35.
  const Real error = fabs(e.tail) * 0x1p-59L + fabs(e.hi) * 0x1p-86L;
  return double_word::round_if_decided(e.hi, e.lo, error, result);
}


#endif

}  // namespace logarithm_detail

// log x for x > 0 (+∞ for +∞); the caller checks the domain.
[[gnu::always_inline]] inline Real logarithm(Real x) {
  Real y;
  if (logarithm_detail::fast_path(x, y)) [[likely]] return y;
  if (isinf(x)) return x;
  return exact_log(x);
}

}  // namespace arith
