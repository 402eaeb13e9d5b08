#pragma once
// Real: the 80-bit extended format (64-bit significand, 15-bit exponent,
// round to nearest even), in which every real expression of the programs is
// evaluated. On x86 it is the hardware's long double; elsewhere the exact
// software type of the same format, SoftExtended (soft_extended.h), takes its
// place, as it does on x86 too in a build with ATTRACTORS_SOFT_EXTENDED.
//
// Code that must build on every machine uses only:
//   - the operators + - * / (unary -), compound assignment, comparisons;
//   - implicit conversion from float, double and the integer types (exact),
//     explicit static_cast to float, double (rounded to nearest even);
//   - construction from a long double literal whose value has at most 64
//     significant bits (hexadecimal literals, or exact decimals such as 1e12L),
//     which every platform's long double holds exactly;
//   - the functions of this header: fabs, rint, sqrt, isnan, isfinite, isinf,
//     signbit, scale, to_bits, from_bits.
// Nothing else of <cmath> takes a Real.
#include <bit>
#include <cmath>
#include <cstdint>

#include "arith/soft_extended.h"  // ExtendedBits, kExponentBias, SoftExtended

namespace arith {

#if (defined(__x86_64__) || defined(__i386__)) && !defined(ATTRACTORS_SOFT_EXTENDED)

using Real = long double;
static_assert(__LDBL_MANT_DIG__ == 64, "long double must be the x87 extended format");

inline Real fabs(Real x) { return __builtin_fabsl(x); }
// The nearest whole number, ties to even (the x87's frndint in its default mode).
inline Real rint(Real x) { return __builtin_rintl(x); }
inline Real sqrt(Real x) { return __builtin_sqrtl(x); }
inline bool isnan(Real x) { return __builtin_isnan(x); }
inline bool isinf(Real x) { return __builtin_isinf(x); }
inline bool isfinite(Real x) { return __builtin_isfinite(x); }
inline bool signbit(Real x) { return __builtin_signbit(x); }
// x·2^n, rounded once (to a subnormal, 0 or ∞ where it leaves the range).
inline Real scale(Real x, int n) { return __builtin_scalbnl(x, n); }

inline ExtendedBits to_bits(Real x) {
  struct Bytes {
    std::uint64_t significand;
    std::uint16_t sign_exponent;
    unsigned char padding[sizeof(Real) - 10];
  };
  const Bytes b = std::bit_cast<Bytes>(x);
  return {b.significand, b.sign_exponent};
}
inline Real from_bits(ExtendedBits bits) {
  struct Bytes {
    std::uint64_t significand;
    std::uint16_t sign_exponent;
    unsigned char padding[sizeof(Real) - 10];
  };
  return std::bit_cast<Real>(Bytes{bits.significand, bits.sign_exponent, {}});
}

#else

using Real = SoftExtended;
// fabs, rint, sqrt, isnan, isinf, isfinite, signbit, scale and to_bits come
// with the type.
inline Real from_bits(ExtendedBits bits) { return Real::from_fields(bits); }

#endif

}  // namespace arith
