#pragma once
// static_cast<float>(Real(a) * Real(b) + Real(c)) for floats a, b and c: the
// product exact, the sum rounded to extended, then to single. Where Real is
// the software type (no x87), miranth's network spends most of its time on
// this line; in doubles it takes a few instructions, and gives the same float:
//
//   The product of two floats (at most 48 significant bits) is a double, and
//   the sum S = p + c is s + e exactly, s its double and e its error
//   (TwoSum, exact without overflow). Rounding to nearest is monotonic, and
//   every midpoint m between two floats (25 significant bits) is a double and
//   an extended value, so s and ext(S) lie on the same side of every m but
//   where one of them is m. ext(S) = m forces s = m (|S − m| is then below half
//   a unit of the 64th bit, and so of the 53rd). Only s = m with e ≠ 0 can
//   differ: ext(S) is then m itself when |e| is at most half a unit of m's
//   64th bit (a tie keeps m, whose 64th bit is 0), which rounds to even as s
//   does; else ext(S) lies on e's side of m and rounds to the float there.
//
// Single subnormals and overflow, infinities and NaNs take the Real path, as do
// machines whose doubles are not evaluated as doubles (FLT_EVAL_METHOD).
#include <bit>
#include <cfloat>
#include <cstdint>

#include "arith/real.h"

namespace arith {

// The product and sum in Real, as written.
inline float product_sum_single_by_real(float a, float b, float c) {
  return static_cast<float>(Real(a) * Real(b) + Real(c));
}

// The same in doubles (see above).
inline float product_sum_single_by_doubles(float a, float b, float c) {
  const double p = static_cast<double>(a) * static_cast<double>(b);
  const double cd = c;
  const double s = p + cd;
  const double magnitude = s < 0 ? -s : s;
  // Within single's normal range, away from its top (where rounding overflows).
  if (!(magnitude >= 0x1p-126 && magnitude < 0x1p127)) [[unlikely]] return product_sum_single_by_real(a, b, c);
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(s);
  // Not a midpoint of two floats: the 29 bits that single drops are not 1000…0.
  if ((bits & 0x1FFFFFFFu) != 0x10000000u) [[likely]] return static_cast<float>(s);
  const double z = s - p;
  const double e = (p - (s - z)) + (cd - z);
  // Half a unit of the 64th bit of s: its exponent less 64.
  const double half_unit = std::bit_cast<double>((bits & 0x7FF0000000000000u) - (std::uint64_t{64} << 52));
  if (e == 0 || (e < 0 ? -e : e) <= half_unit) return static_cast<float>(s);
  // The float on e's side of the midpoint: that of the double one step that way.
  const bool away_from_zero = (e > 0) == (s > 0);
  return static_cast<float>(std::bit_cast<double>(away_from_zero ? bits + 1 : bits - 1));
}

inline float product_sum_single(float a, float b, float c) {
#if defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD == 0 && !((defined(__x86_64__) || defined(__i386__)) && !defined(ATTRACTORS_SOFT_EXTENDED))
  return product_sum_single_by_doubles(a, b, c);
#else
  return product_sum_single_by_real(a, b, c);  // the x87's own extended, as fast
#endif
}

}  // namespace arith
