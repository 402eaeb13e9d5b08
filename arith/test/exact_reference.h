#pragma once
// The reference values of the exact functions' tests, by MPFR: the value
// rounded once to the extended format, subnormals and overflow included.
#include <mpfr.h>

#include <cstdint>
#include <random>
#include <vector>

#include "arith/exact_functions.h"
#include "arith/real.h"
#include "arith/test/hard_cases.h"
#include "arith/test/mpfr_real.h"

namespace arith::test {

inline MpfrFunction mpfr_function(Function f) {
  switch (f) {
    case Function::kSin: return mpfr_sin;
    case Function::kCos: return mpfr_cos;
    case Function::kAtan: return mpfr_atan;
    case Function::kLog: return mpfr_log;
    case Function::kExp: return mpfr_exp;
  }
  return nullptr;
}

// f(x) correctly rounded to the extended format, by MPFR.
inline Real reference(Function f, Real x) { return correctly_rounded(mpfr_function(f), x); }

// The exact function at x.
inline Real exact(Function f, Real x) {
  switch (f) {
    case Function::kSin: return exact_sin(x);
    case Function::kCos: return exact_cos(x);
    case Function::kAtan: return exact_atan(x);
    case Function::kLog: return exact_log(x);
    case Function::kExp: return exact_exp(x);
  }
  return Real(0.0L);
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

inline Real random_argument(std::mt19937_64& random, const Range& range) {
  const int span = range.max_biased - range.min_biased + 1;
  const int biased = range.min_biased + static_cast<int>(random() % static_cast<unsigned>(span));
  std::uint64_t significand = random();
  if (biased == 0)
    significand &= ~kIntegerBit;
  else
    significand |= kIntegerBit;
  const bool negative = !range.positive && (random() & 1);
  return make_real(negative, biased, significand);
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
inline std::vector<Real> around(Real x, int n) {
  std::vector<Real> out{x};
  Real up = x, down = x;
  for (int i = 0; i < n; ++i) {
    up = next_up(up);
    down = next_down(down);
    out.push_back(up);
    out.push_back(down);
  }
  return out;
}

// The extended value nearest to a value MPFR computes at 256 bits.
template <class Compute>
inline Real nearest(Compute compute) {
  Mpfr v(256);
  compute(v.get());
  return rounded_to_real(v.get());
}

// k pi/2, rounded to the extended format. k as a double, exact below 2^53
// (long, which mpfr_mul_si takes, has 32 bits on 32-bit machines).
inline Real multiple_of_half_pi(long long k) {
  return nearest([k](mpfr_ptr v) {
    mpfr_const_pi(v, MPFR_RNDN);
    mpfr_mul_d(v, v, static_cast<double>(k), MPFR_RNDN);
    mpfr_div_2ui(v, v, 1, MPFR_RNDN);
  });
}

// log(2^e * c), rounded to the extended format.
inline Real log_of_power(long e, double c) {
  return nearest([e, c](mpfr_ptr v) {
    mpfr_set_d(v, c, MPFR_RNDN);
    mpfr_mul_2si(v, v, e, MPFR_RNDN);
    mpfr_log(v, v, MPFR_RNDN);
  });
}

}  // namespace arith::test
