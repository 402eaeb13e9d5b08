#pragma once
// log x in signed 128-bit fixed point, for logarithm.h's fast path on machines
// whose compiler has 128-bit integers. The integer unit multiplies 64 by 64
// bits exactly in a few cycles, so the reduction is exact and the series short,
// and nothing waits on the x87's eight registers.
//
//   x = 2^e·m, m = S/2^63 in [1, 2), S a 64-bit integer;
//   step 1: c1 ~ 1/(1 + i/256), r1 = m c1 - 1, |r1| <= 2^-9 (1 + 2^-43);
//   step 2: c2 = 1 + D/2^40 ~ 1/(1 + j/65536), r2 = (1 + r1) c2 - 1,
//           |r2| <= 2^-17 (1 + 2^-8);
//   log x = e ln2 + log(1/c1) + log(1/c2) + log(1 + r2),
//   log(1 + r2) = r2 - r2²/2 + r2³ (1/3 - r2/4 + r2²/5 - r2³/6) + ρ,
// with the logarithms of c1 and c2 from generated/logarithm_fixed_point_table.h
// (units of 2^-126, within half a unit). Fixed point has no cancellation: the
// absolute error stays below kBound units of 2^-112 wherever the sum falls,
// and the caller keeps x at least 2^-24 - 2^-53 away from 1, so |log x| >=
// 2^-24.01 and the relative error is below 2^-85.4.
#include <bit>
#include <cstdint>

#include "arith/generated/logarithm_fixed_point_table.h"

namespace arith::logarithm_fixed_point {

using Int128 = __int128;
using Uint128 = unsigned __int128;

// |estimate - log x·2^112| < kBound.
inline constexpr int kBound = 6;

[[gnu::always_inline]] inline Int128 wide(logarithm_fixed_point_table::Wide w) {
  return static_cast<Int128>(static_cast<Uint128>(static_cast<std::uint64_t>(w.hi)) << 64 | w.lo);
}
[[gnu::always_inline]] inline Int128 product(std::int64_t a, std::int64_t b) {
  return static_cast<Int128>(a) * b;
}

// log x·2^112 for x = 2^e·significand·2^-63 (significand >= 2^63), where
// head (2^52 <= head < 2^53) is a 53-bit head of the significand: within 2^11
// of significand·2^-11.
//
// The error, in units of 2^-126 (v) and of 2^-112 (u = 2^14 v), each step
// rounded down (>>) unless said, is bounded beside each step; the sum is at
// the end.
[[gnu::always_inline]] inline Int128 estimate(std::uint64_t significand, std::uint64_t head, int e) {
  using namespace logarithm_fixed_point_table;
  // The top nine bits below the integer bit, rounded up at half: the index of
  // the nearest 1 + i/256 (i = 0 ... 256).
  const Level1& first = kLevel1[((head + (std::uint64_t{1} << 43)) >> 44) - 256];
  // r1 exact: S·c1 fits in 127 bits.
  const Int128 r1 = static_cast<Int128>(static_cast<Uint128>(significand) * first.reciprocal - (Uint128{1} << 126));
  // j = floor(r1·2^16 + 1/2), so |1 + r1 - (1 + j/65536)| <= 2^-17.
  const Level2& second = kLevel2[static_cast<int>((r1 + (Int128{1} << 109)) >> 110) + 128];
  const std::int64_t r1_high = static_cast<std::int64_t>(r1 >> 64);
  const std::uint64_t r1_low = static_cast<std::uint64_t>(r1);
  // r2 = r1 + D·2^86 + r1·D/2^40: only the last term is rounded, within 1 v.
  const Int128 r2 = r1 + (static_cast<Int128>(second.step) << 86) + (product(r1_high, second.step) << 24) +
                    ((static_cast<Int128>(r1_low) * second.step) >> 40);

  // a = r2 in units of 2^-79 (|a| < 2^62.01), b the rest; a² serves both
  // r2²/2 and the tail.
  const std::int64_t a = static_cast<std::int64_t>(r2 >> 47);
  const std::int64_t b = static_cast<std::int64_t>(static_cast<std::uint64_t>(r2) & ((std::uint64_t{1} << 47) - 1));
  const Int128 a_squared = product(a, a);
  // r2²/2 = a²/2^33 + a·b/2^79 + b²/2^127 (0 <= b < 2^47): the last, below
  // 2^-33 v, left out, the two others rounded: within 2 v.
  const Int128 half_square = (a_squared >> 33) + (product(a, b) >> 79);
  // The two logarithms from the table, within 0.5 v each.
  const Int128 small = (wide(first.log) + wide(second.log)) + (r2 - half_square);

  // The tail t = r2³·p, |r2|³ <= 2^-51 and p ~ 1/3, in 64-bit steps: a² in
  // units of 2^-96, a³ in 2^-112; p = 1/3 - r2/4 + r2² q, q = 1/5 - r2/6, in
  // 2^-63. a is r2 to 2^-79 (that costs 3 r2²·2^-79·p <= 0.5 u).
  // a² to 2^-96: r2·2^-96·p <= 0.17 u.
  const std::int64_t square = static_cast<std::int64_t>(a_squared >> 62);
  // a³ to u: 0.34 u.
  const std::int64_t cube = static_cast<std::int64_t>(product(square, a) >> 63);
  // p within 3.5·2^-63: 0.9 u (the r2² term's factor, rounded twice, weighs
  // 2^-34 times less).
  const std::int64_t q = kFifth - static_cast<std::int64_t>(product(a, kSixth) >> 80);
  const std::int64_t p = (kThird - (a >> 18)) + static_cast<std::int64_t>(product(square, q) >> 96);
  // The product to u: 1 u. The series beyond r2^6, ρ, is below |r2|^7/7 <
  // 0.002 u.
  const Int128 tail = product(cube, p) >> 63;

  // e ln2: e·L/2^14 to nearest, 0.5 u, and L's own rounding |e|·0.5/2^14 <=
  // 0.51 u.
  const Int128 ln2_multiple = (product(e, kLn2.hi) << 50) +
                              ((static_cast<Int128>(e) * static_cast<Int128>(kLn2.lo) + (1 << 13)) >> 14);
  // small rounded to u: 0.5 u. In all, e ln2 (0.51 + 0.5) + small (0.5 +
  // the 4 v above, 0.0002) + the tail (0.5 + 0.17 + 0.34 + 0.9 + 1) + ρ
  // (0.002) < 4.5 u: within kBound.
  return ln2_multiple + ((small + (1 << 13)) >> 14) + tail;
}

// v·2^-112, known within kBound (|v| >= 2^87), rounded to 64 bits, nearest
// even. Rounding is monotonic and only midpoints part neighbouring results,
// so when no midpoint lies within the bound every value within it rounds to
// the same number (a power of two on the way included, as the bound is far
// below half an ulp).

// |v| = magnitude·2^-shift, magnitude's top bit set: its high 64 bits are the
// significand before rounding, the low ones the rest.
struct Normalized {
  std::uint64_t high, rest;
  int shift;
  bool negative;
};
[[gnu::always_inline]] inline Normalized normalize(Int128 v) {
  // Without branches: log's sign follows x's, at random.
  const Int128 sign = v >> 127;  // 0 or -1
  const Uint128 magnitude = static_cast<Uint128>((v ^ sign) - sign);
  const std::uint64_t high = static_cast<std::uint64_t>(magnitude >> 64), low = static_cast<std::uint64_t>(magnitude);
  const int shift = __builtin_clzll(high);  // high >= 2^23: shift <= 40
  return {(high << shift) | ((low >> 1) >> (63 - shift)), low << shift, shift, sign != 0};
}

// True where the rounded value is settled: no midpoint within the bound.
[[gnu::always_inline]] inline bool decided(Int128 v) {
  const Normalized n = normalize(v);
  const std::uint64_t margin = static_cast<std::uint64_t>(kBound) << n.shift;
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
  return n.rest - (kHalf - margin) > 2 * margin;  // outside [half - margin, half + margin]
}

// The rounded value as ±significand·2^(exponent - 63).
struct Rounded {
  std::uint64_t significand;
  int exponent;
  bool negative;
};
[[gnu::always_inline]] inline Rounded round(Int128 v) {
  const Normalized n = normalize(v);
  std::uint64_t significand = n.high + (n.rest >> 63);
  int exponent = 15 - n.shift;  // |v|·2^-112 = (high/2^63)·2^(15 - shift) before rounding
  if (significand == 0) {  // rounded up to the next power of two
    significand = std::uint64_t{1} << 63;
    ++exponent;
  }
  return {significand, exponent, n.negative};
}

}  // namespace arith::logarithm_fixed_point
