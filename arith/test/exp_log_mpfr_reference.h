#pragma once
// MPFR as the reference of the exponential and logarithm tests: the correctly
// rounded extended value, the error of a fast path's hi + lo, and helpers for
// arguments and bits. The tests work in the hardware's long double and pass
// through Real (the same type, or the software one) only to call the code
// under test.
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "real.h"

namespace arith::test {

// Arguments and results as bit patterns.
inline long double make_real(bool negative, std::uint16_t exponent, std::uint64_t significand) {
  return static_cast<long double>(
      from_bits({significand, static_cast<std::uint16_t>((negative ? 0x8000 : 0) | exponent)}));
}
inline bool same_bits(long double a, long double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  const ExtendedBits x = to_bits(Real(a)), y = to_bits(Real(b));
  return x.significand == y.significand && x.sign_exponent == y.sign_exponent;
}
inline std::string hex(long double x) {
  char text[64];
  std::snprintf(text, sizeof text, "%La", x);
  return text;
}

using MpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// f(x) rounded to nearest even to the extended format: 64 bits, subnormals
// from 2^-16445, ∞ beyond the largest finite value.
inline long double correctly_rounded(MpfrFunction f, long double x) {
  const mpfr_exp_t old_min = mpfr_get_emin(), old_max = mpfr_get_emax();
  mpfr_set_emin(-16444);  // MPFR counts the exponent of 0.1b: 2^-16445 = 0.1b·2^-16444
  mpfr_set_emax(16384);
  mpfr_t a, r;
  mpfr_init2(a, 64);
  mpfr_init2(r, 64);
  mpfr_set_ld(a, x, MPFR_RNDN);
  int inexact = f(r, a, MPFR_RNDN);
  inexact = mpfr_check_range(r, inexact, MPFR_RNDN);
  mpfr_subnormalize(r, inexact, MPFR_RNDN);
  const long double y = mpfr_get_ld(r, MPFR_RNDN);
  mpfr_clears(a, r, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_emin(old_min);
  mpfr_set_emax(old_max);
  return y;
}
inline long double mpfr_exp_value(long double x) { return correctly_rounded(mpfr_exp, x); }
inline long double mpfr_log_value(long double x) { return correctly_rounded(mpfr_log, x); }

// |(hi + lo)·2^exponent - f(x)| / |f(x)|, to 300 bits, as a double (f(x) != 0).
inline double relative_error(MpfrFunction f, long double x, long double hi, long double lo, int exponent = 0) {
  mpfr_t a, exact, sum, part;
  mpfr_inits2(300, a, exact, sum, part, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_ld(a, x, MPFR_RNDN);
  f(exact, a, MPFR_RNDN);
  mpfr_set_ld(sum, hi, MPFR_RNDN);
  mpfr_set_ld(part, lo, MPFR_RNDN);
  mpfr_add(sum, sum, part, MPFR_RNDN);  // exact at 300 bits
  mpfr_mul_2si(sum, sum, exponent, MPFR_RNDN);
  mpfr_sub(sum, sum, exact, MPFR_RNDN);
  mpfr_div(sum, sum, exact, MPFR_RNDN);
  const double e = std::fabs(mpfr_get_d(sum, MPFR_RNDN));
  mpfr_clears(a, exact, sum, part, static_cast<mpfr_ptr>(nullptr));
  return e;
}

// Opt-in for the long sweeps: ARITH_LONG_SWEEPS=1, as the ctest test
// arith.exp_log_long_sweeps (label slow) of a build with -DARITH_LONG_SWEEPS=ON sets it.
inline bool long_sweeps() {
  const char* v = std::getenv("ARITH_LONG_SWEEPS");
  return v && std::strcmp(v, "1") == 0;
}

}  // namespace arith::test
