#pragma once
// log x, bit for bit the value of the C library's long double logl (GNU C
// Library 2.36 on x86-64: the wrapper in math/w_logl_compat.c around
// sysdeps/x86_64/fpu/e_logl.S), which vortell's Lyapunov estimate uses once
// per iteration.
//
// For a positive finite x, logl is ln 2 · log2(x) by the x87 instruction
// fyl2x, or, where |x - 1| <= 0.29, ln 2 · log2(1 + (x - 1)) by fyl2xp1 (with
// x - 1 = 0 made +0). The library reaches them through a call, a status-word
// test for NaN and infinity and a second one for the comparison, and it reads
// the exponent of its argument back from memory; here the same instructions
// take the same operands in registers. Every other x is left to logl.
#include <cmath>
#include <limits>

namespace svc {

namespace logarithm_detail {

// ln 2 as fldln2 loads it (rounded by the x87 unit's rounding mode, as in logl).
[[gnu::always_inline]] inline long double ln2() {
  long double c;
  asm("fldln2" : "=t"(c));
  return c;
}

}  // namespace logarithm_detail

// std::log(x), for every x.
[[gnu::always_inline]] inline long double logarithm(long double x) {
  if (!(x > 0 && x < std::numeric_limits<long double>::infinity())) return std::log(x);
  long double m = x - 1.0;  // fsubl of the double 1.0
  long double result;
  if (std::fabs(m) > 0.29) {  // fcompl of the double 0.29: greater, so fyl2x on x
    asm("fyl2x" : "=t"(result) : "0"(x), "u"(logarithm_detail::ln2()) : "st(1)");
  } else {
    if (m == 0) m = std::fabs(m);  // log(1) is +0 in every rounding mode
    asm("fyl2xp1" : "=t"(result) : "0"(m), "u"(logarithm_detail::ln2()) : "st(1)");
  }
  return result;
}

}  // namespace svc
