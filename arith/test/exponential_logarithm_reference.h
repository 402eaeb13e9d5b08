#pragma once
// MPFR as the reference of the exponential and logarithm tests: the correctly
// rounded extended value, the error of a fast path's hi + lo, and the
// comparison of a function and its fast path with MPFR that both tests run
// over edges, hard cases and sweeps.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "arith/real.h"
#include "arith/test/hard_cases.h"
#include "arith/test/mpfr_real.h"

namespace arith::test {

inline Real mpfr_exp_value(Real x) { return correctly_rounded(mpfr_exp, x); }
inline Real mpfr_log_value(Real x) { return correctly_rounded(mpfr_log, x); }

// |(hi + lo)·2^exponent - f(x)| / |f(x)|, to 300 bits, as a double (f(x) != 0).
inline double relative_error(MpfrFunction f, Real x, Real hi, Real lo, int exponent = 0) {
  Mpfr a(64), exact(300), sum(300), part(64);
  set_real(a.get(), x);
  f(exact.get(), a.get(), MPFR_RNDN);
  set_real(sum.get(), hi);
  set_real(part.get(), lo);
  mpfr_add(sum.get(), sum.get(), part.get(), MPFR_RNDN);  // exact at 300 bits
  mpfr_mul_2si(sum.get(), sum.get(), exponent, MPFR_RNDN);
  mpfr_sub(sum.get(), sum.get(), exact.get(), MPFR_RNDN);
  mpfr_div(sum.get(), sum.get(), exact.get(), MPFR_RNDN);
  return std::fabs(mpfr_get_d(sum.get(), MPFR_RNDN));
}

// Opt-in for the long sweeps: ARITH_LONG_SWEEPS=1, as the ctest test
// arith.exp_log_long_sweeps (label slow) of a build with -DARITH_LONG_SWEEPS=ON sets it.
inline bool long_sweeps() {
  const char* v = std::getenv("ARITH_LONG_SWEEPS");
  return v && std::strcmp(v, "1") == 0;
}

// A function under test: the whole of it, its fast path (false where it
// declines), its domain, and the |x| up to which the fast path should decide.
struct Tested {
  const char* name;
  MpfrFunction reference;
  Real (*whole)(Real x);
  bool (*fast_path)(Real x, Real& y);
  bool (*in_domain)(Real x);
  Real fast_limit;
};

// Checks the function and, where it decides, its fast path against MPFR;
// counts the fast path's declines within fast_limit and reports the first few
// values that differ.
class Comparison {
 public:
  explicit Comparison(const Tested& f) : f_(f) {}

  void check(Real x) {
    ++checked;
    const Real expected = correctly_rounded(f_.reference, x);
    Real fast = 0;
    if (f_.fast_path(x, fast)) {
      if (!same_bits(fast, expected)) report(x, fast, expected, "fast path");
    } else if (fabs(x) <= f_.fast_limit) {
      ++declined;
    }
    const Real got = f_.whole(x);
    if (!same_bits(got, expected)) report(x, got, expected, f_.name);
  }
  // x and its neighbours, `steps` ulps either way, those in the domain.
  void check_around(Real x, int steps) {
    Real below = x, above = x;
    for (int step = 0; step <= steps; ++step) {
      if (f_.in_domain(below)) check(below);
      if (f_.in_domain(above)) check(above);
      below = next_down(below);
      above = next_up(above);
    }
  }
  void print(const char* what) const {
    std::printf("%s: %ld arguments, fast path declined %ld (%.3g)\n", what, checked, declined,
                static_cast<double>(declined) / static_cast<double>(checked));
  }

  long checked = 0, declined = 0, differing = 0;

 private:
  void report(Real x, Real got, Real expected, const char* what) {
    if (++differing <= 10) ADD_FAILURE() << what << " at x = " << hex(x) << ": " << hex(got) << " vs " << hex(expected);
  }

  Tested f_;
};

// A random sweep: `count` arguments drawn by draw(random), those in the
// domain checked; the fast path may decline at most one in `one_decline_in`.
template <class Draw>
void sweep(const Tested& f, const char* what, long count, std::uint64_t seed, long one_decline_in, Draw draw) {
  std::mt19937_64 random(seed);
  Comparison c(f);
  for (long i = 0; i < count; ++i) {
    const Real x = draw(random);
    if (f.in_domain(x)) c.check(x);
  }
  c.print(what);
  EXPECT_EQ(c.differing, 0);
  EXPECT_LE(c.declined, c.checked / one_decline_in);
}

// The hard cases of `which` found by search: the values must be right, and
// wherever must_decline(x, log2 of its distance from a midpoint in ulps)
// holds (the exact value nearer than the rounding test's margin less the
// fast path's bound), the fast path must decline; the table must hold such a case.
template <class MustDecline>
void check_hard_cases(const Tested& f, Function which, MustDecline must_decline) {
  Comparison c(f);
  int declines_due = 0;
  for (const HardCase& h : kHardCases) {
    if (h.function != which) continue;
    const Real x = argument(h);
    c.check(x);
    if (must_decline(x, h.log2_distance)) {
      ++declines_due;
      Real y;
      EXPECT_FALSE(f.fast_path(x, y)) << f.name << " at " << hex(x);
    }
  }
  EXPECT_GT(declines_due, 0);
  EXPECT_EQ(c.differing, 0);
}

}  // namespace arith::test
