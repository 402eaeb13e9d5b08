#pragma once
// Real to and from MPFR by the format's fields, exactly, on every machine: a
// value goes in as its 64-bit significand scaled by a power of two, and MPFR's
// result, rounded once to the extended format (subnormals, 0 and ∞ included),
// comes back as fields. The C long double is no go-between: it is the
// extended format on x86 only. Beside that, what the tests share to step
// through, print and compare values of the format, and the length of their
// random sweeps.
#include <gmp.h>
#include <mpfr.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <stdexcept>
#include <string>

#include "arith/real.h"

namespace arith::test {

inline constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;

// An MPFR number of the given precision, cleared when it goes.
class Mpfr {
 public:
  explicit Mpfr(mpfr_prec_t precision) { mpfr_init2(v_, precision); }
  ~Mpfr() { mpfr_clear(v_); }
  Mpfr(const Mpfr&) = delete;
  Mpfr& operator=(const Mpfr&) = delete;
  mpfr_ptr get() { return v_; }

 private:
  mpfr_t v_;
};

// The value with these fields.
inline Real make_real(bool negative, int biased_exponent, std::uint64_t significand) {
  return from_bits({significand, static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biased_exponent)});
}

// x into v exactly (v of 64 bits or more): signed zeros, ∞, NaN, subnormals.
inline void set_real(mpfr_ptr v, Real x) {
  if (mpfr_get_prec(v) < 64) throw std::invalid_argument("set_real: fewer than 64 bits");
  const ExtendedBits b = to_bits(x);
  const bool negative = b.sign_exponent & 0x8000;
  const int biased = b.sign_exponent & 0x7fff;
  if (biased == 0x7fff) {
    if (b.significand << 1 == 0)
      mpfr_set_inf(v, negative ? -1 : 1);
    else
      mpfr_set_nan(v);
    return;
  }
  if (b.significand == 0) {
    mpfr_set_zero(v, negative ? -1 : 1);
    return;
  }
  // significand·2^(biased − bias − 63); a subnormal's field 0 counts as 1.
  mpz_t z;
  mpz_init(z);
  mpz_import(z, 1, -1, sizeof b.significand, 0, 0, &b.significand);
  if (negative) mpz_neg(z, z);
  mpfr_set_z_2exp(v, z, (biased == 0 ? 1 : biased) - kExponentBias - 63, MPFR_RNDN);
  mpz_clear(z);
}

// The value of v, which the format holds exactly (as to_real leaves it).
inline Real exact_real(mpfr_srcptr v) {
  if (mpfr_nan_p(v)) return std::numeric_limits<Real>::quiet_NaN();
  const bool negative = mpfr_signbit(v);
  if (mpfr_inf_p(v)) return make_real(negative, 0x7fff, kIntegerBit);
  if (mpfr_zero_p(v)) return make_real(negative, 0, 0);
  mpz_t z;
  mpz_init(z);
  long exponent = mpfr_get_z_2exp(z, v);  // v = z·2^exponent
  mpz_abs(z, z);
  const long bits = static_cast<long>(mpz_sizeinbase(z, 2));
  std::uint64_t m = 0;
  if (bits <= 64) mpz_export(&m, nullptr, -1, sizeof m, 0, 0, z);
  mpz_clear(z);
  if (bits > 64) throw std::invalid_argument("exact_real: more than 64 significant bits");
  m <<= 64 - bits;
  exponent -= 64 - bits;
  long biased = exponent + 63 + kExponentBias;
  if (biased >= 0x7fff) throw std::invalid_argument("exact_real: beyond the largest finite value");
  if (biased <= 0) {  // a subnormal: the significand shifted to the exponent field 0 (as 1)
    const long shift = 1 - biased;
    if (shift >= 64 || (m & ((std::uint64_t{1} << shift) - 1)) != 0)
      throw std::invalid_argument("exact_real: below the least subnormal's bit");
    m >>= shift;
    biased = 0;
  }
  return make_real(negative, static_cast<int>(biased), m);
}

// v, of 64 bits and correctly rounded in MPFR's default exponent range with
// the ternary value `ternary`, rounded again where the format's range needs
// it: to a subnormal (once, from the exact value), 0 or ∞.
inline Real to_real(mpfr_ptr v, int ternary) {
  const mpfr_exp_t old_min = mpfr_get_emin(), old_max = mpfr_get_emax();
  // MPFR's significands lie in [1/2, 1): the least subnormal 2^-16445 is
  // 0.1b·2^-16444, the largest finite value below 2^16384.
  mpfr_set_emin(-16444);
  mpfr_set_emax(16384);
  ternary = mpfr_check_range(v, ternary, MPFR_RNDN);
  mpfr_subnormalize(v, ternary, MPFR_RNDN);
  mpfr_set_emin(old_min);
  mpfr_set_emax(old_max);
  return exact_real(v);
}

// v, of any precision, rounded once to nearest even to the format.
inline Real rounded_to_real(mpfr_srcptr v) {
  Mpfr r(64);
  const int ternary = mpfr_set(r.get(), v, MPFR_RNDN);
  return to_real(r.get(), ternary);
}

using MpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

// f(x) correctly rounded to the format.
inline Real correctly_rounded(MpfrFunction f, Real x) {
  Mpfr a(64), r(64);
  set_real(a.get(), x);
  const int ternary = f(r.get(), a.get(), MPFR_RNDN);
  return to_real(r.get(), ternary);
}

// The same fields, or both NaN.
inline bool same_bits(Real a, Real b) {
  if (isnan(a) || isnan(b)) return isnan(a) && isnan(b);
  const ExtendedBits x = to_bits(a), y = to_bits(b);
  return x.significand == y.significand && x.sign_exponent == y.sign_exponent;
}

// The neighbours of x in the format: toward +∞ and toward −∞ (from ±0 the
// least subnormal of that direction; ∞ and NaN stay).
inline Real next_up(Real x);
inline Real next_down(Real x) { return -next_up(-x); }
inline Real next_up(Real x) {
  if (isnan(x) || (isinf(x) && !signbit(x))) return x;
  ExtendedBits b = to_bits(x);
  const std::uint16_t sign = b.sign_exponent & 0x8000;
  int biased = b.sign_exponent & 0x7fff;
  if (b.significand == 0 && biased == 0) return make_real(false, 0, 1);
  if (!sign) {  // a larger magnitude: a carry out of the significand is the next binade
    if (++b.significand == 0 || (biased == 0 && b.significand == kIntegerBit)) {
      b.significand = kIntegerBit;
      ++biased;
    }
  } else if (biased == 0 || b.significand != kIntegerBit) {  // a smaller one
    --b.significand;
  } else {  // from a power of two to the top of the binade below
    b.significand = biased == 1 ? kIntegerBit - 1 : ~std::uint64_t{0};
    --biased;
  }
  return make_real(sign != 0, biased, b.significand);
}

// x as a hexadecimal number, as the x87's long double prints with %La
// (0x8p-3 for 1): the significand's first four bits before the point.
inline std::string hex(Real x) {
  if (isnan(x)) return "nan";
  const ExtendedBits b = to_bits(x);
  const std::string sign = b.sign_exponent & 0x8000 ? "-" : "";
  const int biased = b.sign_exponent & 0x7fff;
  if (isinf(x)) return sign + "inf";
  if (b.significand == 0) return sign + "0x0p+0";
  static const char kDigits[] = "0123456789abcdef";
  std::string text = sign + "0x" + kDigits[b.significand >> 60] + ".";
  for (int shift = 56; shift >= 0; shift -= 4) text += kDigits[(b.significand >> shift) & 15];
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  const int exponent = (biased == 0 ? 1 : biased) - kExponentBias - 3;
  return text + "p" + (exponent >= 0 ? "+" : "") + std::to_string(exponent);
}

// A random sweep's length: `count`, divided by ARITH_SWEEP_DIVISOR where that
// is set (under an emulator, some 10 to 20 times slower), but never below 1.
inline long sweep_count(long count) {
  const char* v = std::getenv("ARITH_SWEEP_DIVISOR");
  const long divisor = v ? std::atol(v) : 1;
  return divisor > 1 ? std::max(count / divisor, 1L) : count;
}

}  // namespace arith::test
