// Searches for hard cases of the exact functions: arguments whose value lies
// nearest a midpoint between two extended values. Writes
// arith/generated/hard_cases.inc, the rows of the test table kHardCases
// (arith/test/hard_cases.h):
//
//   build/arith/arith_hard_cases 1024 24 2 > arith/generated/hard_cases.inc
//
// (about 5 minutes; in general arith_hard_cases [BLOCKS [LOG2_BLOCK [SEED]]]).
// Two sources of candidates:
//  - runs of 2^LOG2_BLOCK consecutive extended arguments from random starts
//    over each function's ranges: along a run, f(x)/ulp mod 1 is a polynomial
//    in the index (degree 3, or 5 for sine and cosine beyond 2^21) to below
//    2^-48 ulp, tabulated by its differences in 128-bit fixed point (a run
//    whose far end disagrees with MPFR is halved);
//  - Taylor constructions near 0 and 1 (exp(k 2^-64) = 1 + k 2^-64 + ..., cos
//    of k 2^-32, log of 1 + k 2^-63, sin and atan where x^3/6 and x^3/3 pass
//    half an ulp of x), where the distance is of the order of 2^-60 ulp.
// Every candidate's distance is measured again by MPFR at 600 bits; the best
// of each function are printed, four constructed and eight found in runs.
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "arith/test/exact_reference.h"

namespace {

using arith::Real;
using arith::test::Function;
using u128 = unsigned __int128;

void evaluate(Function f, mpfr_t out, const mpfr_t x) {
  switch (f) {
    case Function::kSin: mpfr_sin(out, x, MPFR_RNDN); break;
    case Function::kCos: mpfr_cos(out, x, MPFR_RNDN); break;
    case Function::kAtan: mpfr_atan(out, x, MPFR_RNDN); break;
    case Function::kLog: mpfr_log(out, x, MPFR_RNDN); break;
    case Function::kExp: mpfr_exp(out, x, MPFR_RNDN); break;
  }
}

// The exponent of an ulp of the extended value nearest v (subnormals included).
long ulp_exponent(const mpfr_t v) {
  const long e = mpfr_get_exp(v) - 1;  // v in [2^e, 2^(e+1))
  return std::max(e - 63, -16445L);
}

// f(x) / 2^ulp_exp at `bits` precision.
void scaled_value(Function f, Real x, long ulp_exp, mpfr_t out) {
  mpfr_t in;
  mpfr_init2(in, 64);
  arith::test::set_real(in, x);
  evaluate(f, out, in);
  mpfr_mul_2si(out, out, -ulp_exp, MPFR_RNDN);
  mpfr_clear(in);
}

// log2 of the distance of f(x) from the nearest midpoint, in ulps.
double log2_distance(Function f, Real x) {
  mpfr_t v, t;
  mpfr_init2(v, 600);
  mpfr_init2(t, 600);
  mpfr_t in;
  mpfr_init2(in, 64);
  arith::test::set_real(in, x);
  evaluate(f, v, in);
  const long u = ulp_exponent(v);
  mpfr_mul_2si(v, v, -u, MPFR_RNDN);
  mpfr_abs(v, v, MPFR_RNDN);
  mpfr_frac(t, v, MPFR_RNDN);
  mpfr_sub_d(t, t, 0.5, MPFR_RNDN);
  mpfr_abs(t, t, MPFR_RNDN);
  long exp;
  const double d = mpfr_get_d_2exp(&exp, t, MPFR_RNDN);
  mpfr_clear(v);
  mpfr_clear(t);
  mpfr_clear(in);
  return d == 0 ? -1e9 : std::log2(d) + static_cast<double>(exp);
}

// frac(v) * 2^128, v of any sign (mod 1).
u128 fraction_bits(const mpfr_t v) {
  mpfr_t t;
  mpfr_init2(t, mpfr_get_prec(v));
  mpfr_frac(t, v, MPFR_RNDN);
  if (mpfr_sgn(t) < 0) mpfr_add_ui(t, t, 1, MPFR_RNDN);
  mpfr_mul_2ui(t, t, 64, MPFR_RNDN);
  const std::uint64_t hi = mpfr_get_uj(t, MPFR_RNDZ);
  mpfr_frac(t, t, MPFR_RNDN);
  mpfr_mul_2ui(t, t, 64, MPFR_RNDN);
  const std::uint64_t lo = mpfr_get_uj(t, MPFR_RNDZ);
  mpfr_clear(t);
  return (static_cast<u128>(hi) << 64) | lo;
}

struct Candidate {
  Function f;
  Real x;
  double log2_distance;
  bool constructed = false;
};

Real with_significand(Real x0, std::uint64_t m) {
  arith::ExtendedBits b = arith::to_bits(x0);
  b.significand = m;
  return arith::from_bits(b);
}

std::uint64_t scanned = 0;  // arguments tabulated, for the progress lines

// The run's n values from the differences d (left at index n), the degree
// fixed so that they stay in registers.
template <int Degree>
void tabulate(u128* d, std::uint64_t n, u128 half, u128 limit, Function f, Real x0, std::uint64_t m0,
              std::vector<Candidate>& run) {
  u128 r[Degree + 1];
  for (int k = 0; k <= Degree; ++k) r[k] = d[k];
  for (std::uint64_t i = 0; i < n; ++i) {
    const u128 off = r[0] > half ? r[0] - half : half - r[0];
    if (off < limit) run.push_back({f, with_significand(x0, m0 + i), 0});
    for (int k = 0; k < Degree; ++k) r[k] += r[k + 1];
  }
  for (int k = 0; k <= Degree; ++k) d[k] = r[k];
}

// Scans x0 and the next n - 1 extended values (same exponent) by a
// polynomial of the given degree in the index; keeps those within
// 2^threshold ulp of a midpoint. A run whose tabulation strays from MPFR at
// its far end (or whose values leave a binade) is halved and scanned again.
void scan(Function f, Real x0, std::uint64_t n, int threshold, std::vector<Candidate>& out,
          int degree = 3) {
  const std::uint64_t m0 = arith::to_bits(x0).significand;
  if (m0 > ~std::uint64_t{0} - n) n = ~std::uint64_t{0} - m0;
  constexpr int kMaxDegree = 6;
  mpfr_t v[kMaxDegree + 1], end;
  for (auto& e : v) mpfr_init2(e, 480);
  mpfr_init2(end, 480);
  std::vector<Candidate> run;
  for (; n >= 16; n /= 2) {
    // One ulp for the whole run: f at both ends in the same binade.
    mpfr_t in;
    mpfr_init2(in, 64);
    arith::test::set_real(in, x0);
    evaluate(f, v[0], in);
    const long u = ulp_exponent(v[0]);
    arith::test::set_real(in, with_significand(x0, m0 + n));
    evaluate(f, end, in);
    mpfr_clear(in);
    if (ulp_exponent(end) != u) continue;
    scaled_value(f, with_significand(x0, m0 + n), u, end);
    // Forward differences at index 0: d[k] = the k-th difference.
    for (int i = 0; i <= degree; ++i) scaled_value(f, with_significand(x0, m0 + i), u, v[i]);
    for (int k = 1; k <= degree; ++k)
      for (int i = degree; i >= k; --i) mpfr_sub(v[i], v[i], v[i - 1], MPFR_RNDN);
    u128 d[kMaxDegree + 1] = {};
    for (int k = 0; k <= degree; ++k) d[k] = fraction_bits(v[k]);
    // The value at index n, sum of C(n, k) d[k] (exactly what the tabulation
    // reaches, mod 1), must agree with MPFR's to 2^-48.
    u128 at_end = 0, binomial = 1;
    for (int k = 0; k <= degree; ++k) {
      if (k > 0) binomial = binomial * (n - k + 1) / k;
      at_end += binomial * d[k];
    }
    const u128 diff = at_end - fraction_bits(end);
    if (std::min(diff, -diff) > (static_cast<u128>(1) << (128 - 48))) continue;
    const u128 half = static_cast<u128>(1) << 127;
    const u128 limit = static_cast<u128>(1) << (128 + threshold);
    run.clear();
    switch (degree) {
      case 3: tabulate<3>(d, n, half, limit, f, x0, m0, run); break;
      case 5: tabulate<5>(d, n, half, limit, f, x0, m0, run); break;
      default: tabulate<kMaxDegree>(d, n, half, limit, f, x0, m0, run); break;
    }
    if (d[0] != at_end) std::abort();  // the tabulation is exact mod 1
    scanned += n;
    for (Candidate& c : run) {
      c.log2_distance = log2_distance(f, c.x);
      out.push_back(c);
    }
    break;
  }
  for (auto& e : v) mpfr_clear(e);
  mpfr_clear(end);
}

struct SearchRange {
  Function f;
  int min_biased, max_biased;
  bool positive;
  int degree = 3;
};

const SearchRange kSearch[] = {
    {Function::kSin, 16383 - 3, 16383 + 20, false},  {Function::kCos, 16383 - 3, 16383 + 20, false},
    {Function::kSin, 16383 + 21, 16383 + 30, false, 5}, {Function::kCos, 16383 + 21, 16383 + 30, false, 5},
    {Function::kExp, 16383 - 20, 16383 + 6, false},  {Function::kExp, 16383 + 7, 16383 + 13, false},
    {Function::kLog, 1, 0x7ffe, true},              {Function::kLog, 16382, 16383, true},
    {Function::kAtan, 16383 - 20, 16383 + 20, false}, {Function::kAtan, 16383 + 21, 0x7ffe, false},
};

// The x in [2^-32, 2^-31) with x^3 / divisor = half an ulp of x, 2^-96:
// x = c 2^-32 with c^3 = divisor (sin: 6, atan: 3).
Real cube_start(int divisor) {
  mpfr_t v;
  mpfr_init2(v, 200);
  mpfr_set_ui(v, divisor, MPFR_RNDN);
  mpfr_cbrt(v, v, MPFR_RNDN);
  mpfr_mul_2si(v, v, -32, MPFR_RNDN);
  const Real x = arith::test::rounded_to_real(v);
  mpfr_clear(v);
  return x;
}

void constructions(std::vector<Candidate>& out) {
  auto add = [&](Function f, Real x) { out.push_back({f, x, log2_distance(f, x), true}); };
  for (const long k : {1, 3, 5, 7}) {
    add(Function::kExp, arith::scale(Real(k), -64));
    add(Function::kExp, -arith::scale(Real(k), -65));
    add(Function::kCos, arith::scale(Real(k), -32));
  }
  // log(1 + k 2^-63) with k = 2^j o, o odd in [2^j, 2^(j+1)); log(1 - k 2^-64)
  // with o in [2^(j-1), 2^j): k^2/2 ulps of the result's leading term is a
  // half-integer.
  for (int j = 1; j <= 3; ++j)
    for (long o = (1L << j) + 1; o < (2L << j); o += 2)
      add(Function::kLog, 1 + arith::scale(Real(o << j), -63));
  for (int j = 1; j <= 3; ++j)
    for (long o = (1L << (j - 1)) | 1; o < (1L << j); o += 2)
      add(Function::kLog, 1 - arith::scale(Real(o << j), -64));
  // sin and atan: runs around the x where x^3/6 (x^3/3) is half an ulp of x.
  const std::uint64_t run = 1u << 12;
  for (const auto& [f, d] : {std::pair{Function::kSin, 6}, std::pair{Function::kAtan, 3}}) {
    const Real c = cube_start(d);
    const std::uint64_t m = arith::to_bits(c).significand;
    const std::size_t first = out.size();
    scan(f, with_significand(c, m - run / 2), run, -56, out);
    for (std::size_t i = first; i < out.size(); ++i) out[i].constructed = true;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int blocks = argc > 1 ? std::atoi(argv[1]) : 16;
  const int log2_block = argc > 2 ? std::atoi(argv[2]) : 24;
  const unsigned seed = argc > 3 ? static_cast<unsigned>(std::atoi(argv[3])) : 1;
  std::mt19937_64 random(seed);
  std::vector<Candidate> found;
  constructions(found);
  for (const SearchRange& r : kSearch) {
    // Runs of degree 5 are 2^17 arguments at most: 64 times as many of them.
    const int count = r.degree == 5 ? 64 * blocks : blocks;
    for (int b = 0; b < count; ++b) {
      const arith::test::Range range{r.f, r.min_biased, r.max_biased, r.positive, 1};
      Real x0 = arith::test::random_argument(random, range);
      if (r.f == Function::kExp && (x0 > 11356 || x0 < -11399)) continue;
      // A run of degree 5 spans at most about 2^-17 for sine and cosine, and
      // 2^17 arguments: the fifth difference's rounding grows as n^5/120.
      int log2_run = log2_block;
      if (r.degree == 5) {
        const int e = (arith::to_bits(x0).sign_exponent & 0x7fff) - 16383;
        log2_run = std::min({log2_run, 17, 46 - e});
      }
      scan(r.f, x0, std::uint64_t{1} << log2_run, -28, found, r.degree);
    }
    std::fprintf(stderr, "%s: %llu arguments scanned, %zu candidates so far\n", arith::test::name(r.f),
                 static_cast<unsigned long long>(scanned), found.size());
    scanned = 0;
  }
  std::sort(found.begin(), found.end(),
            [](const Candidate& a, const Candidate& b) { return a.log2_distance < b.log2_distance; });
  std::printf(
      "// Generated by build/arith/arith_hard_cases %d %d %u > arith/generated/hard_cases.inc; do not edit.\n"
      "// For each function the best four Taylor constructions near 0 and 1, then the\n"
      "// best eight of the runs of consecutive arguments (%d of 2^%d per range) over\n"
      "// the ranges the programs use (sin and cos 2^-3..2^31, exp to 2^14, log and atan all).\n",
      blocks, log2_block, seed, blocks, log2_block);
  // The best few of each function, of each source.
  for (const Function f : {Function::kSin, Function::kCos, Function::kAtan, Function::kLog, Function::kExp}) {
    int kept[2] = {0, 0};
    for (const Candidate& c : found) {
      if (c.f != f || kept[c.constructed] >= (c.constructed ? 4 : 8)) continue;
      ++kept[c.constructed];
      const arith::ExtendedBits b = arith::to_bits(c.x);
      static const char* names[] = {"kSin", "kCos", "kAtan", "kLog", "kExp"};
      std::printf("    {Function::%s, %s, 0x%04x, 0x%016llxu, %.1f},  // %s\n", names[static_cast<int>(f)],
                  (b.sign_exponent & 0x8000) ? "true" : "false", b.sign_exponent & 0x7fff,
                  static_cast<unsigned long long>(b.significand), c.log2_distance, arith::test::hex(c.x).c_str());
    }
  }
}
