#pragma once
// The correctly rounded sine and cosine: the exact value rounded to nearest,
// ties to even, to the 64-bit significand. A fast path computes the value as
// a double-word hi + lo with a proven relative error below 2^-80.5 and returns hi
// when that bound decides the rounding; the rare argument it cannot decide,
// one beyond 2^31 and one within 2^-40 of a nonzero multiple of pi/2 go to
// exact_sin / exact_cos. Inline, so that the plot keeps its values in registers.
//
// The fast path, for 2^-32 <= |x| <= 2^31 (below 2^-32, sin x rounds to x and
// cos x to 1):
//   1. k = nearest integer to x 2/pi, r = x - k pi/2 as rh + rl (Cody and
//      Waite: pi/2 in pieces of 32, 32, 32 and 64 bits, |k| < 2^31, so k times
//      each of the first three is exact). x - k*part1 is exact (both are
//      multiples of min(ulp x, 2^-31) and the difference is below 1); the next
//      subtractions are TwoSums, and only the low parts' sum rounds. Mostly the
//      first two pieces and a 64-bit rest suffice (reduce); near a multiple of
//      pi/2 all four pieces (reduce_closely): the low parts' terms are below
//      1.3 u (u = 2^-64), |error of r| < 2^-125 with the pieces' remainder
//      k 2^-158 < 2^-127. Either way the reduction's error is below 2^-85 |r|
//      (the short way checks its own condition): a relative error below 2^-85
//      of sin r, and far below of cos r.
//   2. |r| is evaluated; sin x and cos x take their signs and places from
//      k mod 4 and the sign of r. j, the breakpoint nearest to 512 |r|
//      (within 0.5 + 2^-13.9: it is taken early, from x 2/pi - k), gives
//      d = |r| - j/512 = d1 + d2, |d| <= 2^-10 (1 + 2^-12.9), d1 of 32 bits at
//      most, |d2| <= 2^-42 rounded by 2^-106; for j = 0, d1 + d2 is rh + rl.
//   3. With S and C the table's sin and cos of j/512 (64 bits as two halves of
//      32, then 53 more),
//        sin r = S + C d + S (cos d - 1) + C (sin d - d),
//        cos r = C - S d + C (cos d - 1) - S (sin d - d):
//      S + C_upper d1 is an exact product and a Fast2Sum, the rest (the other
//      bits of C times d1, C (d2 + sin d - d), S (cos d - 1), S's last 53 bits)
//      is summed in plain extended arithmetic, and a Fast2Sum gives hi + lo.
//   4. The error, relative to the result f (>= 2^-10 for the sine of j >= 1,
//      >= 0.7 for the cosine; for j = 0 the sine is d + (sin d - d), its
//      correction below 2^-20.6 d): the rest is at most 2^-20 |f| (S d^2/2
//      over sin r, worst at j = 1); cos d - 1 is off by 6u (u = 2^-64: d, d^2,
//      the sums, the product), its product with S by u more, and two sums
//      of the rest round by u 2^-20 |f| each: 9u 2^-20 < 2^-80.8 |f|. Then,
//      each below 2^-85 |f|: the reduction (step 1), the 53 bits of C's other
//      bits times d1 (2^-95 beside f >= 2^-10), d2's rounding, the series
//      truncated (next terms d^8/9! relative to d, d^8/8!: below 2^-95), the
//      table (2^-117): in all below 2^-80.5 |f|.
//   5. The rounding test allows for 2^-79 |hi| (above 2^-80.5 |f| with room
//      for its own roundings): hi is the answer when hi + lo moved by that much
//      further from hi still rounds to hi.
#include <cmath>

#include "arith/exact_functions.h"
#include "arith/generated/sine_cosine_table.h"
#include "arith/real.h"

namespace arith {

struct SineCosine {
  Real sin;
  Real cos;
};

namespace sine_cosine_detail {

// The argument reduced by k pi/2: r = hi + lo, k mod 4, and the breakpoint
// of the table nearest to |r|.
struct Reduced {
  Real hi;
  Real lo;
  unsigned quadrant;
  Real breakpoint;  // j, nearest to 512 |r| (within 0.5 + 2^-13.9)
};

// An unevaluated sum hi + lo, |lo| <= ulp(hi)/2.
struct DoubleWord {
  Real hi;
  Real lo;
};

inline constexpr Real kRoundToInteger = 0x1.8p63L;  // adding it rounds |v| < 2^62 to an integer
inline constexpr Real kRoundTo2Minus41 = 0x1.8p22L;  // adding it rounds |v| < 2^21 to a multiple of 2^-41
inline constexpr Real kErrorAllowance = 0x1p-79L;
inline constexpr Real kSmallestReduced = 0x1p-40L;
inline constexpr double kSign[2] = {1, -1};
// sin x and cos x from s = sin |r| and c = cos |r|, by k mod 4 and the sign of
// r (index 2 (k mod 4) + (r < 0)): sin r, cos r, -sin r, -cos r for sin x and
// cos r, -sin r, -cos r, sin r for cos x, as factors (no branch: the plotted
// angles fall in any quadrant at random).
inline constexpr double kSinOfS[8] = {1, -1, 0, 0, -1, 1, 0, 0};
inline constexpr double kSinOfC[8] = {0, 0, 1, 1, 0, 0, -1, -1};
inline constexpr double kCosOfS[8] = {0, 0, -1, 1, 0, 0, 1, -1};
inline constexpr double kCosOfC[8] = {1, 1, 0, 0, -1, -1, 0, 0};
inline constexpr double k256Pi = 0x1.921fb54442d18p9;  // 256 pi to 53 bits: 512 r per quarter turn

#define ARITH_SINE_COSINE_INLINE [[gnu::always_inline]] inline

ARITH_SINE_COSINE_INLINE Real nearest_integer(Real v) { return (v + kRoundToInteger) - kRoundToInteger; }

// a + b = sum + error exactly; Fast2Sum needs |a| >= |b| or a = 0.
ARITH_SINE_COSINE_INLINE DoubleWord two_sum(Real a, Real b) {
  const Real sum = a + b;
  const Real b_part = sum - a;
  const Real a_part = sum - b_part;
  return {sum, (a - a_part) + (b - b_part)};
}
ARITH_SINE_COSINE_INLINE DoubleWord fast_two_sum(Real a, Real b) {
  const Real sum = a + b;
  return {sum, b - (sum - a)};
}

// x - k pi/2 with all four pieces, for the arguments the short reduction
// leaves too close to a multiple of pi/2; false where |r| < 2^-40 with k != 0,
// where even this reduction's error of 2^-125 is no longer small beside r.
inline bool reduce_closely(Real x, Real k, Reduced& out) {
  const Real t = x - k * kPiOver2Part1;
  const DoubleWord s = two_sum(t, -(k * kPiOver2Part2));
  const DoubleWord s2 = two_sum(s.hi, -(k * kPiOver2Part3));
  const DoubleWord r = two_sum(s2.hi, (s.lo + s2.lo) - k * kPiOver2Part4);
  if (fabs(r.hi) < kSmallestReduced && k != 0) return false;
  out.hi = r.hi;
  out.lo = r.lo;
  return true;
}

// x - k pi/2 for |x| <= 2^31. The short way, pi/2 as two pieces and a 64-bit
// rest: x - k*part1 and k*part2 are exact, so only k*rest and its sum with the
// TwoSum's error round: an error below 2^-127.6 + |k| 2^-131.3, relative 2^-85
// wherever |r| >= 2^-42 + |k| 2^-46; closer to a multiple, the four pieces.
//
// The breakpoint comes from x 2/pi - k, early, not from r: x 2/pi is off by
// |x| 2^-53.9 <= 2^-23.5 (2/pi to 53 bits), 2^-13.9 in units of 1/512 of r.
ARITH_SINE_COSINE_INLINE bool reduce(Real x, Reduced& out) {
  const Real turns = x * kTwoOverPi;
  const Real k = nearest_integer(turns);
  out.quadrant = static_cast<unsigned>(static_cast<long long>(static_cast<double>(k))) & 3U;
  out.breakpoint = nearest_integer(fabs(turns - k) * k256Pi);
  const Real t = x - k * kPiOver2Part1;
  const DoubleWord s = two_sum(t, -(k * kPiOver2Part2));
  const DoubleWord r = fast_two_sum(s.hi, s.lo - k * kPiOver2Tail);
  if (fabs(r.hi) < 0x1p-42L + fabs(k) * 0x1p-46L) [[unlikely]] return reduce_closely(x, k, out);
  out.hi = r.hi;
  out.lo = r.lo;
  return true;
}

// sin |r| and cos |r| for r = hi + lo, |r| <= pi/4 + 2^-22, both as hi + lo.
struct SineCosineWords {
  DoubleWord sin, cos;
};
ARITH_SINE_COSINE_INLINE SineCosineWords sine_cosine_of_magnitude(const Reduced& r) {
  const Real j = r.breakpoint;
  const Breakpoint& p = kBreakpoint[static_cast<int>(static_cast<double>(j))];
  const Real hi = fabs(r.hi), lo = r.lo * kSign[r.hi < 0];
  // d = |r| - j/512 = d1 + d2, |d| <= 2^-10 (1 + 2^-12.9): d1 = hi to a multiple
  // of 2^-41 less j/512, 32 bits at most; d2 = the rest, below 2^-42 (hi -
  // multiple exact, + lo rounded: off by 2^-106, small beside sin r >= 2^-10).
  // For j = 0, d1 = hi and d2 = lo exactly, as sin r may be as small as r.
  const Real multiple = j == 0 ? hi : (hi + kRoundTo2Minus41) - kRoundTo2Minus41;
  const Real d1 = multiple - j * 0x1p-9L;
  const Real d2 = j == 0 ? lo : (hi - multiple) + lo;
  const Real d = d1 + d2;
  // The series to d^6 (Estrin's order: z and z^2 side by side).
  const Real z = d * d;
  const Real z2 = z * z;
  const Real sin_d_minus_d = z * ((kInverseFactorial3 + z * kInverseFactorial5) + z2 * kInverseFactorial7) * d;
  const Real cos_d_minus_1 = z * ((kInverseFactorial2 + z * kInverseFactorial4) + z2 * kInverseFactorial6);
  // With S, C the table's values (high = upper + lower; tail = lower + low):
  //   sin |r| = S + C d + S (cos d - 1) + C (sin d - d),
  //   cos |r| = C - S d + C (cos d - 1) - S (sin d - d),
  // and C d = C_upper d1 + C_tail d1 + C d2: the first is exact (32 + 32 bits),
  // its sum with S a Fast2Sum; C_tail d1 is below 2^-42 and off by 2^-95 (the
  // tail's 53 bits), C (d2 + (sin d - d)) below 2^-32.6 and off by 2^-96. The
  // same for S d.
  const Real sin_high = Real(p.sin_upper) + p.sin_lower, cos_high = Real(p.cos_upper) + p.cos_lower;
  const Real d2_and_sin_d_minus_d = d2 + sin_d_minus_d;
  const DoubleWord sin_lead = fast_two_sum(sin_high, p.cos_upper * d1);
  const DoubleWord cos_lead = fast_two_sum(cos_high, -(p.sin_upper * d1));
  const Real sin_rest = (sin_high * cos_d_minus_1 + cos_high * d2_and_sin_d_minus_d) +
                        (p.cos_tail * d1 + (Real(p.sin_low) + sin_lead.lo));
  const Real cos_rest = (cos_high * cos_d_minus_1 - sin_high * d2_and_sin_d_minus_d) +
                        ((Real(p.cos_low) + cos_lead.lo) - p.sin_tail * d1);
  const DoubleWord sin_r = fast_two_sum(sin_lead.hi, sin_rest);
  const DoubleWord cos_r = fast_two_sum(cos_lead.hi, cos_rest);
  return {sin_r, cos_r};
}

// Whether hi is hi + lo rounded, for any value within 2^-79 |hi| of hi + lo:
// hi + lo moved by that allowance away from hi must still round to hi. Both
// directions are tried, without a branch: the one towards hi always passes.
ARITH_SINE_COSINE_INLINE bool decided(Real hi, Real lo) {
  const Real allowance = kErrorAllowance * hi;
  return (hi + (lo + allowance) == hi) & (hi + (lo - allowance) == hi);
}
ARITH_SINE_COSINE_INLINE bool decided(DoubleWord v) { return decided(v.hi, v.lo); }

ARITH_SINE_COSINE_INLINE bool tiny(Real x) { return fabs(x) < 0x1p-32L; }
ARITH_SINE_COSINE_INLINE bool beyond_fast_path(Real x) { return !(fabs(x) <= 0x1p31L); }

}  // namespace sine_cosine_detail

inline Real sin(Real x) {
  using namespace sine_cosine_detail;
  if (tiny(x)) return x;
  Reduced r;
  if (beyond_fast_path(x) || !reduce(x, r)) [[unlikely]] return exact_sin(x);
  const SineCosineWords w = sine_cosine_of_magnitude(r);
  const unsigned case_index = r.quadrant * 2 + (r.hi < 0);
  const bool odd = r.quadrant & 1U;
  if (!decided(odd ? w.cos.hi : w.sin.hi, odd ? w.cos.lo : w.sin.lo)) [[unlikely]] return exact_sin(x);
  return w.sin.hi * kSinOfS[case_index] + w.cos.hi * kSinOfC[case_index];
}

inline Real cos(Real x) {
  using namespace sine_cosine_detail;
  if (tiny(x)) return 1;
  Reduced r;
  if (beyond_fast_path(x) || !reduce(x, r)) [[unlikely]] return exact_cos(x);
  const SineCosineWords w = sine_cosine_of_magnitude(r);
  const unsigned case_index = r.quadrant * 2 + (r.hi < 0);
  const bool odd = r.quadrant & 1U;
  if (!decided(odd ? w.sin.hi : w.cos.hi, odd ? w.sin.lo : w.cos.lo)) [[unlikely]] return exact_cos(x);
  return w.sin.hi * kCosOfS[case_index] + w.cos.hi * kCosOfC[case_index];
}

namespace sine_cosine_detail {

// sin_cos for 2^-32 <= |x| <= 2^31, the range its callers have checked.
ARITH_SINE_COSINE_INLINE SineCosine sin_cos_in_range(Real x) {
  Reduced r;
  if (!reduce(x, r)) [[unlikely]] return {exact_sin(x), exact_cos(x)};
  const SineCosineWords w = sine_cosine_of_magnitude(r);
  const Real s = w.sin.hi, c = w.cos.hi;
  const bool s_decided = decided(w.sin), c_decided = decided(w.cos);
  const unsigned case_index = r.quadrant * 2 + (r.hi < 0);
  SineCosine out{s * kSinOfS[case_index] + c * kSinOfC[case_index],
                 s * kCosOfS[case_index] + c * kCosOfC[case_index]};
  if (!(s_decided & c_decided)) [[unlikely]] {
    const bool odd = r.quadrant & 1U;
    if (!(odd ? c_decided : s_decided)) out.sin = exact_sin(x);
    if (!(odd ? s_decided : c_decided)) out.cos = exact_cos(x);
  }
  return out;
}

}  // namespace sine_cosine_detail

// Both from one reduction; the same values as sin and cos. Always inline, for
// the plot: the quadrant's choices are selections and sign factors, not
// branches, as the plotted angles fall in any quadrant at random.
ARITH_SINE_COSINE_INLINE SineCosine sin_cos(Real x) {
  using namespace sine_cosine_detail;
  if (tiny(x)) return {x, 1};
  if (beyond_fast_path(x)) [[unlikely]] return {exact_sin(x), exact_cos(x)};
  return sin_cos_in_range(x);
}
// sin_cos of a double, as the plot stores its angle: the range is told from
// the double (exactly as from the Real it converts to), so the extended unit
// starts on the reduction at once. (A name of its own: an overload would take
// long double arguments where Real is the software type.)
ARITH_SINE_COSINE_INLINE SineCosine sin_cos_of_double(double x) {
  using namespace sine_cosine_detail;
  const double magnitude = std::fabs(x);
  if (magnitude < 0x1p-32) return {x, 1};
  if (!(magnitude <= 0x1p31)) [[unlikely]] return {exact_sin(x), exact_cos(x)};
  return sin_cos_in_range(x);
}

#undef ARITH_SINE_COSINE_INLINE

}  // namespace arith
