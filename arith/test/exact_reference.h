#pragma once
// The reference values of the exact functions' tests, by MPFR: the value
// rounded once to the extended format, subnormals and overflow included.
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "exact_functions.h"
#include "hard_cases.h"
#include "real.h"

namespace arith::test {

// f(x) correctly rounded to the extended format, by MPFR.
inline long double reference(Function f, long double x) {
  const mpfr_exp_t old_min = mpfr_get_emin(), old_max = mpfr_get_emax();
  // MPFR's significands lie in [1/2, 1): the least subnormal 2^-16445 is
  // 0.1 * 2^-16444, the largest finite value below 2^16384.
  mpfr_set_emin(-16444);
  mpfr_set_emax(16384);
  mpfr_t in, out;
  mpfr_init2(in, 64);
  mpfr_init2(out, 64);
  mpfr_set_ld(in, x, MPFR_RNDN);
  int inexact = 0;
  switch (f) {
    case Function::kSin: inexact = mpfr_sin(out, in, MPFR_RNDN); break;
    case Function::kCos: inexact = mpfr_cos(out, in, MPFR_RNDN); break;
    case Function::kAtan: inexact = mpfr_atan(out, in, MPFR_RNDN); break;
    case Function::kLog: inexact = mpfr_log(out, in, MPFR_RNDN); break;
    case Function::kExp: inexact = mpfr_exp(out, in, MPFR_RNDN); break;
  }
  inexact = mpfr_check_range(out, inexact, MPFR_RNDN);
  mpfr_subnormalize(out, inexact, MPFR_RNDN);
  const long double r = mpfr_get_ld(out, MPFR_RNDN);
  mpfr_clear(in);
  mpfr_clear(out);
  mpfr_set_emin(old_min);
  mpfr_set_emax(old_max);
  return r;
}

// The same value bit for bit, or both NaN.
inline bool same_bits(long double a, long double b) {
  if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
  const ExtendedBits x = to_bits(a), y = to_bits(b);
  return x.significand == y.significand && x.sign_exponent == y.sign_exponent;
}

inline long double from_fields(bool negative, int biased, std::uint64_t significand) {
  return static_cast<long double>(
      from_bits({significand, static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biased)}));
}

// A table's argument as the tests' long double.
template <class Entry>
inline long double argument_of(const Entry& c) {
  return static_cast<long double>(argument(c));
}

// The exact function at x, through Real (long double here or the software type).
inline long double exact(Function f, long double x) {
  const Real r = [&]() -> Real {
    switch (f) {
      case Function::kSin: return exact_sin(x);
      case Function::kCos: return exact_cos(x);
      case Function::kAtan: return exact_atan(x);
      case Function::kLog: return exact_log(x);
      case Function::kExp: return exact_exp(x);
    }
    return Real(0.0L);
  }();
  return static_cast<long double>(r);
}

// Random arguments with biased exponents in [min_biased, max_biased]
// (0 draws a subnormal), of both signs unless `positive`.
struct Range {
  Function function;
  int min_biased;
  int max_biased;
  bool positive;
  int count;
};

inline long double random_argument(std::mt19937_64& random, const Range& range) {
  const int span = range.max_biased - range.min_biased + 1;
  const int biased = range.min_biased + static_cast<int>(random() % static_cast<unsigned>(span));
  std::uint64_t significand = random();
  if (biased == 0)
    significand &= ~(std::uint64_t{1} << 63);
  else
    significand |= std::uint64_t{1} << 63;
  const bool negative = !range.positive && (random() & 1);
  return from_fields(negative, biased, significand);
}

// The ranges the programs use, and the whole of each domain (count: of the
// quick run).
inline const Range kRanges[] = {
    {Function::kSin, 16383 - 70, 16383 + 31, false, 3000},
    {Function::kCos, 16383 - 70, 16383 + 31, false, 3000},
    {Function::kSin, 1, 0x7ffe, false, 1000},
    {Function::kCos, 1, 0x7ffe, false, 1000},
    {Function::kSin, 0, 0, false, 200},
    {Function::kCos, 0, 0, false, 200},
    {Function::kAtan, 0, 0, false, 200},
    {Function::kExp, 16383 - 70, 16383 + 6, false, 3000},
    {Function::kExp, 16383 + 7, 16383 + 13, false, 1000},
    {Function::kExp, 0, 16383 + 13, false, 1000},
    {Function::kLog, 0, 0x7ffe, true, 2000},
    {Function::kLog, 16382, 16383, true, 1000},
    {Function::kAtan, 0, 0x7ffe, false, 2000},
    {Function::kAtan, 16383 - 3, 16383 + 3, false, 2000},
};

// x and its n neighbours on either side.
inline std::vector<long double> around(long double x, int n) {
  std::vector<long double> out{x};
  long double up = x, down = x;
  for (int i = 0; i < n; ++i) {
    up = std::nextafter(up, HUGE_VALL);
    down = std::nextafter(down, -HUGE_VALL);
    out.push_back(up);
    out.push_back(down);
  }
  return out;
}

// The extended value nearest to a value MPFR computes at 256 bits.
template <class Compute>
inline long double nearest(Compute compute) {
  mpfr_t v;
  mpfr_init2(v, 256);
  compute(v);
  const long double r = mpfr_get_ld(v, MPFR_RNDN);
  mpfr_clear(v);
  return r;
}

// k pi/2, rounded to the extended format. k as a double, exact below 2^53
// (long, which mpfr_mul_si takes, has 32 bits on 32-bit machines).
inline long double multiple_of_half_pi(long long k) {
  return nearest([k](mpfr_t v) {
    mpfr_const_pi(v, MPFR_RNDN);
    mpfr_mul_d(v, v, static_cast<double>(k), MPFR_RNDN);
    mpfr_div_2ui(v, v, 1, MPFR_RNDN);
  });
}

// log(2^e * c), rounded to the extended format.
inline long double log_of_power(long e, double c) {
  return nearest([e, c](mpfr_t v) {
    mpfr_set_d(v, c, MPFR_RNDN);
    mpfr_mul_2si(v, v, e, MPFR_RNDN);
    mpfr_log(v, v, MPFR_RNDN);
  });
}

}  // namespace arith::test
