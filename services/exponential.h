#pragma once
// e^x, bit for bit the value of the C library's long double expl (GNU C
// Library 2.36 on x86-64, sysdeps/x86_64/fpu/e_expl.S, public domain, by
// Stephen L. Moshier), which defines miranth's pictures.
//
// expl is x87 code: 2^(x·log2 e) as an integer power i by fscale and 2^f by
// f2xm1, with f formed to extra precision. Around its two frndint it switches
// the x87 rounding mode to nearest and back: two fldcw, which stall the
// floating-point pipeline for longer than the rest of the function. While the
// mode already is round to nearest (as in these programs, which never change
// it) that switch changes nothing, so the same instructions without it give the
// same value. exponential() checks the mode, takes the arguments of expl's main
// path whose result is a normal number, and leaves every other case to expl.
#include <bit>
#include <cmath>
#include <cstdint>

namespace svc {

namespace exponential_detail {

struct ExtendedBytes {
  unsigned char bytes[sizeof(long double)];
};
// expl's constants, byte for byte: log2 e = c0 + c1, c0 with few bits so that
// c0·xi is exact.
inline constexpr long double kC0 =
    std::bit_cast<long double>(ExtendedBytes{{0, 0, 0, 0, 0, 0, 0xaa, 0xb8, 0xff, 0x3f}});
inline constexpr long double kC1 =
    std::bit_cast<long double>(ExtendedBytes{{0x20, 0xfa, 0xee, 0xc2, 0x5f, 0x70, 0xa5, 0xec, 0xed, 0x3f}});

// The x87 control word's rounding field (bits 10 and 11) is 0 for nearest.
inline bool rounds_to_nearest() {
  std::uint16_t control;
  asm volatile("fnstcw %0" : "=m"(control));
  return (control & 0x0c00) == 0;
}

}  // namespace exponential_detail

// True, with expl(x) in `result`, for 2^-67 <= |x| < 2^13 (within expl's
// main path, results normal and finite) while the x87 unit rounds to nearest;
// false, leaving `result` as it is, otherwise.
inline bool exponential_of_moderate_argument(long double x, long double& result) {
  const long double magnitude = std::fabs(x);
  if (!(magnitude >= 0x1p-67L && magnitude < 0x1p13L)) return false;
  if (!exponential_detail::rounds_to_nearest()) return false;
  // expl's main path from its label 3 to the end, as written there (AT&T
  // operand order), less the fldcw pair and the underflow-flag check, which
  // sets no value. The stack comments give depth and content.
  long double r;
  asm("fldl2e\n\t"               // 2  log2(e), x
      "fmul %%st(1), %%st\n\t"   // 2  x log2(e)
      "frndint\n\t"              // 2  i
      "fld %%st(1)\n\t"          // 3  x
      "frndint\n\t"              // 3  xi
      "fld %%st(1)\n\t"          // 4  i
      "fldt %2\n\t"              // 5  c0
      "fld %%st(2)\n\t"          // 6  xi
      "fmul %%st(1), %%st\n\t"   // 6  c0 xi
      "fsubp %%st, %%st(2)\n\t"  // 5  f = c0 xi - i
      "fld %%st(4)\n\t"          // 6  x
      "fsub %%st(3), %%st\n\t"   // 6  xf = x - xi
      "fmulp %%st, %%st(1)\n\t"  // 5  c0 xf
      "faddp %%st, %%st(1)\n\t"  // 4  f = f + c0 xf
      "fldt %3\n\t"              // 5  c1
      "fmul %%st(4), %%st\n\t"   // 5  c1 x
      "faddp %%st, %%st(1)\n\t"  // 4  f = f + c1 x
      "f2xm1\n\t"                // 4  2^f - 1
      "fld1\n\t"                 // 5  1
      "faddp\n\t"                // 4  2^f
      "fstp %%st(1)\n\t"         // 3  2^f, i, x
      "fscale\n\t"               // 3  2^f · 2^i
      "fstp %%st(1)\n\t"         // 2  result, x
      "fstp %%st(1)"             // 1  result
      : "=t"(r)
      : "0"(x), "m"(exponential_detail::kC0), "m"(exponential_detail::kC1)
      : "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
  result = r;
  return true;
}

// std::exp(x), for every x.
inline long double exponential(long double x) {
  long double result;
  if (exponential_of_moderate_argument(x, result)) return result;
  return std::exp(x);
}

}  // namespace svc
