#pragma once
// The correctly rounded sine and cosine: the exact value rounded to nearest,
// ties to even, to the 64-bit significand. A fast path computes the value as
// a double-word hi + lo with a proven relative error below 2^-80 and returns hi
// when that bound decides the rounding; the rare argument it cannot decide,
// one beyond 2^31 and one within 2^-40 of a nonzero multiple of pi/2 go to
// exact_sin / exact_cos. Inline, so that the plot keeps its values in registers.
//
// The fast path, for 2^-32 <= |x| <= 2^31 (below 2^-32, sin x rounds to x and
// cos x to 1):
//   1. k = nearest integer to x * 2/pi, r = x - k pi/2 as rh + rl (Cody and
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
//   2. r >= 0 (signs restored at the end), j = nearest integer to 512 r,
//      d = r - j/512 = dh + dl with |d| <= 2^-10 (j/512 - rh is exact).
//   3. With S + C the table's sin and cos of j/512 (128 bits),
//        sin r = S + C d + S (cos d - 1) + C (sin d - d),
//        cos r = C - S d + C (cos d - 1) - S (sin d - d),
//      the leading S + C dh (C - S dh) by an exact product and a Fast2Sum,
//      the rest in plain extended arithmetic.
//   4. The error, relative to the result f (>= 2^-10 for the sine of j >= 1,
//      >= 0.7 for the cosine; for j = 0 the sine is d + (sin d - d), its
//      correction below 2^-20.6 d): the correction terms are at most 2^-20 |f|
//      (S d^2/2 over sin r, worst at j = 1), and are computed with relative
//      errors of at most 7u (cos d - 1: d^2, the Horner sum, the product, dl
//      left out of d^2), and summed with 3 roundings of at most u 2^-20 |f|:
//      (7 + 1 + 3) u 2^-20 < 2^-80.5 |f|. The neglected products (Sl dl, Cl
//      times the corrections, ...) and the table's own error add below 2^-110,
//      the truncated series (next terms d^8/9! relative to d, d^8/8!) below 2^-95, the
//      reduction 2^-85 (step 1): in all below 2^-80 |f|.
//   5. The rounding test allows for 2^-79 |hi|: hi is the answer when hi + lo
//      moved by that much further from hi still rounds to hi.
#include "exact_functions.h"
#include "real.h"
#include "generated/sine_cosine_table.h"

namespace arith {

struct SineCosine {
  Real sin;
  Real cos;
};

namespace sine_cosine_detail {

// The argument reduced by k pi/2: r = hi + lo, and k mod 4.
struct Reduced {
  Real hi;
  Real lo;
  unsigned quadrant;
};

// An unevaluated sum hi + lo, |lo| <= ulp(hi)/2.
struct DoubleWord {
  Real hi;
  Real lo;
};

inline constexpr Real kRoundToInteger = 0x1.8p63L;  // adding it rounds |v| < 2^62 to an integer
inline constexpr Real kSplitter = 0x1.00000001p32L;  // 2^32 + 1, Veltkamp's split into 32 + 32 bits
inline constexpr Real kErrorAllowance = 0x1p-79L;
inline constexpr Real kSmallestReduced = 0x1p-40L;
inline constexpr Real kSign[2] = {1, -1};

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
ARITH_SINE_COSINE_INLINE bool reduce(Real x, Reduced& out) {
  const Real k = nearest_integer(x * kTwoOverPi);
  out.quadrant = static_cast<unsigned>(static_cast<long long>(static_cast<double>(k))) & 3U;
  const Real t = x - k * kPiOver2Part1;
  const DoubleWord s = two_sum(t, -(k * kPiOver2Part2));
  const DoubleWord r = fast_two_sum(s.hi, s.lo - k * kPiOver2Tail);
  if (fabs(r.hi) < 0x1p-42L + fabs(k) * 0x1p-46L) [[unlikely]] return reduce_closely(x, k, out);
  out.hi = r.hi;
  out.lo = r.lo;
  return true;
}

// The pieces both kernels share for 0 <= r = hi + lo <= pi/4 + 2^-60.
struct Kernel {
  const Breakpoint* point;
  Real dh, dl;              // d = r - j/512
  Real dh_upper, dh_lower;  // dh split into 32 + 32 bits
  Real sin_d_minus_d;
  Real cos_d_minus_1;
};

ARITH_SINE_COSINE_INLINE Kernel kernel(Real hi, Real lo) {
  Kernel k;
  const Real j = nearest_integer(hi * 512);
  k.point = &kBreakpoint[static_cast<int>(static_cast<double>(j))];
  const DoubleWord d = two_sum(hi - j * 0x1p-9L, lo);
  k.dh = d.hi;
  k.dl = d.lo;
  const Real c = k.dh * kSplitter;
  k.dh_upper = c - (c - k.dh);
  k.dh_lower = k.dh - k.dh_upper;
  // The series to d^6 (Estrin's order: z and z^2 side by side).
  const Real z = k.dh * k.dh;
  const Real z2 = z * z;
  k.sin_d_minus_d = z * ((kInverseFactorial3 + z * kInverseFactorial5) + z2 * kInverseFactorial7) * k.dh;
  k.cos_d_minus_1 = z * ((kInverseFactorial2 + z * kInverseFactorial4) + z2 * kInverseFactorial6);
  return k;
}

// a * dh exactly as high + low, a's upper 32 bits given.
ARITH_SINE_COSINE_INLINE DoubleWord product(Real a, Real a_upper, const Kernel& k) {
  const Real high = a * k.dh;
  const Real a_lower = a - a_upper;
  const Real low = (((a_upper * k.dh_upper - high) + a_upper * k.dh_lower) + a_lower * k.dh_upper) +
                   a_lower * k.dh_lower;
  return {high, low};
}

ARITH_SINE_COSINE_INLINE DoubleWord kernel_sin(const Kernel& k) {
  const Breakpoint& p = *k.point;
  const DoubleWord cd = product(p.cos_high, p.cos_upper, k);
  const DoubleWord lead = fast_two_sum(p.sin_high, cd.hi);
  const Real small = lead.lo + cd.lo + (Real(p.sin_low) + (p.cos_high * k.dl + Real(p.cos_low) * k.dh));
  const Real rest = p.sin_high * k.cos_d_minus_1 + (p.cos_high * k.sin_d_minus_d + small);
  return fast_two_sum(lead.hi, rest);
}

ARITH_SINE_COSINE_INLINE DoubleWord kernel_cos(const Kernel& k) {
  const Breakpoint& p = *k.point;
  const DoubleWord sd = product(p.sin_high, p.sin_upper, k);
  const DoubleWord lead = fast_two_sum(p.cos_high, -sd.hi);
  const Real small = (lead.lo - sd.lo) + (Real(p.cos_low) - (p.sin_high * k.dl + Real(p.sin_low) * k.dh));
  const Real rest = p.cos_high * k.cos_d_minus_1 + (small - p.sin_high * k.sin_d_minus_d);
  return fast_two_sum(lead.hi, rest);
}

// Whether hi is hi + lo rounded, for any value within 2^-79 |hi| of hi + lo:
// hi + lo moved by that allowance away from hi must still round to hi. Both
// directions are tried, without a branch: the one towards hi always passes.
ARITH_SINE_COSINE_INLINE bool decided(const DoubleWord& v) {
  const Real allowance = kErrorAllowance * v.hi;
  return (v.hi + (v.lo + allowance) == v.hi) & (v.hi + (v.lo - allowance) == v.hi);
}

ARITH_SINE_COSINE_INLINE bool tiny(Real x) { return fabs(x) < 0x1p-32L; }
ARITH_SINE_COSINE_INLINE bool beyond_fast_path(Real x) { return !(fabs(x) <= 0x1p31L); }

// The kernel of |r| (the sign of r left to the caller), without a branch.
ARITH_SINE_COSINE_INLINE Kernel kernel_of_magnitude(const Reduced& r, bool negative) {
  const Real sign = kSign[negative];
  return kernel(r.hi * sign, r.lo * sign);
}

}  // namespace sine_cosine_detail

inline Real sin(Real x) {
  using namespace sine_cosine_detail;
  if (tiny(x)) return x;
  Reduced r;
  if (beyond_fast_path(x) || !reduce(x, r)) [[unlikely]] return exact_sin(x);
  const bool negative = r.hi < 0;
  const Kernel k = kernel_of_magnitude(r, negative);
  // sin(r + q pi/2) is sin r, cos r, -sin r, -cos r.
  const bool odd = r.quadrant & 1U, upper_half = r.quadrant & 2U;
  const DoubleWord v = odd ? kernel_cos(k) : kernel_sin(k);
  if (!decided(v)) [[unlikely]] return exact_sin(x);
  return v.hi * kSign[odd ? upper_half : negative != upper_half];
}

inline Real cos(Real x) {
  using namespace sine_cosine_detail;
  if (tiny(x)) return 1;
  Reduced r;
  if (beyond_fast_path(x) || !reduce(x, r)) [[unlikely]] return exact_cos(x);
  const bool negative = r.hi < 0;
  const Kernel k = kernel_of_magnitude(r, negative);
  // cos(r + q pi/2) is cos r, -sin r, -cos r, sin r.
  const bool odd = r.quadrant & 1U, upper_half = r.quadrant & 2U;
  const DoubleWord v = odd ? kernel_sin(k) : kernel_cos(k);
  if (!decided(v)) [[unlikely]] return exact_cos(x);
  return v.hi * kSign[odd ? negative == upper_half : upper_half];
}

// Both from one reduction; the same values as sin and cos. Always inline, for
// the plot: the quadrant's choices are selections and sign factors, not
// branches, as the plotted angles fall in any quadrant at random.
ARITH_SINE_COSINE_INLINE SineCosine sin_cos(Real x) {
  using namespace sine_cosine_detail;
  if (tiny(x)) return {x, 1};
  Reduced r;
  if (beyond_fast_path(x) || !reduce(x, r)) [[unlikely]] return {exact_sin(x), exact_cos(x)};
  const bool negative = r.hi < 0;
  const Kernel k = kernel_of_magnitude(r, negative);
  const DoubleWord s = kernel_sin(k);
  const DoubleWord c = kernel_cos(k);
  const bool odd = r.quadrant & 1U, upper_half = r.quadrant & 2U;
  // With s, c the sine and cosine of |r|: sin x = ±(odd ? c : s), cos x = ±(odd ? s : c).
  const bool sin_decided = decided(s), cos_decided = decided(c);
  SineCosine out{(odd ? c.hi : s.hi) * kSign[odd ? upper_half : negative != upper_half],
                 (odd ? s.hi : c.hi) * kSign[odd ? negative == upper_half : upper_half]};
  if (!(sin_decided & cos_decided)) [[unlikely]] {
    if (!(odd ? cos_decided : sin_decided)) out.sin = exact_sin(x);
    if (!(odd ? sin_decided : cos_decided)) out.cos = exact_cos(x);
  }
  return out;
}

#undef ARITH_SINE_COSINE_INLINE

}  // namespace arith
