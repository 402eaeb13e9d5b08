// The error bounds of the exact functions hold: every interval Ziv's test
// judges contains the exact value (by MPFR, rounded down and up), over random
// arguments, the edges, the hard cases and at the higher precisions.
// Within the loop the exact value may lie anywhere in the interval, so only
// this check, not a comparison of results, shows a bound too tight.
#include <gmp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "arith/multiprecision.h"
#include "arith/test/exact_reference.h"

namespace arith::test {
namespace {

struct Interval {
  bool negative;
  std::vector<std::uint64_t> lo, hi;
  long exponent;
};

thread_local std::vector<Interval> seen;

void observe(bool negative, const std::uint64_t* lo, const std::uint64_t* hi, int n, long exponent) {
  seen.push_back({negative, {lo, lo + n}, {hi, hi + n}, exponent});
}

void set_mpfr(mpfr_t out, const std::vector<std::uint64_t>& m, long exponent) {
  mpz_t z;
  mpz_init(z);
  mpz_import(z, m.size(), -1, 8, 0, 0, m.data());
  mpfr_set_z_2exp(out, z, exponent, MPFR_RNDN);  // exact: the precision holds every bit
  mpz_clear(z);
}

void evaluate(Function f, mpfr_t out, const mpfr_t x, mpfr_rnd_t rnd) {
  switch (f) {
    case Function::kSin: mpfr_sin(out, x, rnd); break;
    case Function::kCos: mpfr_cos(out, x, rnd); break;
    case Function::kAtan: mpfr_atan(out, x, rnd); break;
    case Function::kLog: mpfr_log(out, x, rnd); break;
    case Function::kExp: mpfr_exp(out, x, rnd); break;
  }
}

// Checks every interval of one call; returns the least margin seen, log2 of
// (distance of the exact value from the nearer end) / (half the width).
double check_call(Function f, Real x, int min_limbs) {
  seen.clear();
  mp::interval_observer = observe;
  mp::minimum_limbs = min_limbs;
  const Real r = exact(f, x);
  mp::interval_observer = nullptr;
  mp::minimum_limbs = 0;
  (void)r;
  double least = 1e9;
  const mpfr_exp_t old_min = mpfr_get_emin(), old_max = mpfr_get_emax();
  mpfr_set_emin(mpfr_get_emin_min());
  mpfr_set_emax(mpfr_get_emax_max());
  for (const Interval& iv : seen) {
    const mpfr_prec_t bits = 64 * static_cast<mpfr_prec_t>(iv.lo.size()) + 64;
    mpfr_t in, down, up, lo, hi, t;
    mpfr_inits2(bits + 128, down, up, t, nullptr);
    mpfr_inits2(bits, lo, hi, nullptr);
    mpfr_init2(in, 64);
    set_real(in, x);
    // Bounds of |f(x)|: for a negative f, -(f rounded up) and -(f rounded down).
    evaluate(f, down, in, iv.negative ? MPFR_RNDU : MPFR_RNDD);
    evaluate(f, up, in, iv.negative ? MPFR_RNDD : MPFR_RNDU);
    if (iv.negative) {
      mpfr_neg(down, down, MPFR_RNDN);
      mpfr_neg(up, up, MPFR_RNDN);
    }
    set_mpfr(lo, iv.lo, iv.exponent);
    set_mpfr(hi, iv.hi, iv.exponent);
    EXPECT_LE(mpfr_cmp(lo, down), 0) << name(f) << "(" << static_cast<double>(x) << ") below its interval";
    EXPECT_GE(mpfr_cmp(hi, up), 0) << name(f) << "(" << static_cast<double>(x) << ") above its interval";
    // margin: min(down - lo, hi - up) / ((hi - lo) / 2)
    mpfr_t width, margin;
    mpfr_inits2(bits + 128, width, margin, nullptr);
    mpfr_sub(width, hi, lo, MPFR_RNDN);
    mpfr_div_2ui(width, width, 1, MPFR_RNDN);
    mpfr_sub(margin, down, lo, MPFR_RNDN);
    mpfr_sub(t, hi, up, MPFR_RNDN);
    mpfr_min(margin, margin, t, MPFR_RNDN);
    mpfr_div(margin, margin, width, MPFR_RNDN);
    least = std::min(least, mpfr_get_d(margin, MPFR_RNDN));
    mpfr_clears(in, down, up, lo, hi, t, width, margin, nullptr);
  }
  mpfr_set_emin(old_min);
  mpfr_set_emax(old_max);
  EXPECT_FALSE(seen.empty()) << name(f) << "(" << static_cast<double>(x) << "): no interval judged";
  return least;
}

TEST(ExactErrorBounds, EveryIntervalHoldsTheExactValue) {
  std::mt19937_64 random(17);
  std::vector<std::pair<Function, Real>> calls;
  // ARITH_EXACT_LONG=K (the long run) draws 100 K times as many.
  const char* long_run = std::getenv("ARITH_EXACT_LONG");
  const long per_range = long_run && std::atoi(long_run) > 0 ? 6000L * std::atoi(long_run) : sweep_count(60);
  for (const Range& range : kRanges)
    for (long i = 0; i < per_range; ++i) calls.push_back({range.function, random_argument(random, range)});
  for (const HardCase& c : kHardCases) calls.push_back({c.function, argument(c)});
  for (const NearHalfPiMultiple& c : kNearHalfPiMultiples) {
    calls.push_back({Function::kSin, argument(c)});
    calls.push_back({Function::kCos, argument(c)});
  }
  for (const Real x : {0x1p-16445L, 0x1p-16382L, 0x1p-64L, 1.0L + 0x1p-63L, 1.0L - 0x1p-64L, 0x1p31L})
    for (const Function f : {Function::kSin, Function::kCos, Function::kAtan, Function::kLog, Function::kExp})
      if (!(f == Function::kExp && x > 11356)) calls.push_back({f, x});
  calls.push_back({Function::kExp, log_of_power(16384, 1.0)});
  calls.push_back({Function::kExp, log_of_power(-16445, 1.0)});
  double least[5] = {1e9, 1e9, 1e9, 1e9, 1e9};
  for (const auto& [f, x] : calls) {
    if (f == Function::kExp && (x > 11357 || x < -11400)) continue;
    for (const int limbs : {0, 6, 10}) {
      const double m = check_call(f, x, limbs);
      least[static_cast<int>(f)] = std::min(least[static_cast<int>(f)], m);
    }
  }
  for (int f = 0; f < 5; ++f) {
    // The share of the half-width the exact value keeps from the nearer end:
    // near 1 where the bound is generous.
    std::printf("%s: least margin %.6f of the half-width\n", name(static_cast<Function>(f)), least[f]);
    EXPECT_GT(least[f], 0.0);
  }
}

}  // namespace
}  // namespace arith::test
