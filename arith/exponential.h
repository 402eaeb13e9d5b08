#pragma once
// e^x, correctly rounded (to nearest, ties to even) to the extended format.
//
// The fast path, for |x| <= 11354 (results normal, far from overflow):
//   x = k ln2/65536 + r, k = nearest whole number to x·65536/ln2,
//   |r| <= 2^-17.5; e^x = 2^(k >> 16)·2^(j1/256)·2^(j2/65536)·e^r with
//   j1 = (k >> 8) & 255 and j2 = k & 255, the two powers from tables
//   (generated/exponential_table.h, 32-bit hi + 53-bit lo), e^r = 1 + p with
//   p = r + r²(1/2 + r/6 + r²/24).
// With so small an r a few plain operations give p, and the sum is carried as
// hi + lo with an error below 2^-79 relative (the bound is worked out at
// estimate()); the rounding test of exponential_logarithm_double_word.h then
// either settles the rounded value or hands x to the multi-precision
// exact_exp, about once in 10^4 arguments.
// Every other x goes to exact_exp too, except those whose value is plain:
// NaN, beyond the overflow (+∞), below the smallest subnormal's half (+0).
#include <bit>
#include <cstdint>

#include "arith/exact_functions.h"
#include "arith/exponential_logarithm_double_word.h"
#include "arith/generated/exponential_table.h"
#include "arith/real.h"

namespace arith {

namespace exponential_detail {

// The fast path's domain: 11354/ln2 < 16381, so 2^(k >> 16) times a number in
// [0.99, 2.01) is normal and finite.
inline constexpr Real kFastLimit = 11354.0L;

// e^x = (hi + lo)·2^exponent within 2^-79·|hi + lo|·2^exponent.
struct Estimate {
  Real hi, lo;
  int exponent;
};

// For |x| <= kFastLimit: |k| < 2^30, |r| <= 2^-17.5 (1 + 2^-21) (k chosen
// with a double 65536/ln2). The error bound, in units of the result's
// 2^(k >> 16)·2^(j1/256 + j2/65536), is worked out beside each step; the sum
// is at the end.
[[gnu::always_inline]] inline Estimate estimate(Real x) {
  using namespace exponential_table;
  // Adding and subtracting 1.5·2^63 rounds x·65536/ln2 (|.| < 2^30) to a whole
  // number; it reaches the integers through a double (exact), since reading
  // a Real's bits from memory stalls the processor for longer than all the
  // arithmetic here.
  const Real shifter = 0xc000000000000000p0L;
  const Real k_real = (x * kInverseStep + shifter) - shifter;
  const auto k = static_cast<std::int64_t>(static_cast<double>(k_real));
  // x - k·step_hi is exact (both multiples of 2^-81 once k != 0, their
  // difference below 2^-17); k·step_lo (< 2^-21) is rounded by 2^-85, and
  // step_hi + step_lo misses ln2/65536 by 2^-115, 2^-85 times k; r itself is
  // rounded by 2^-82: r within 2^-82 + 2^-84.
  const Real r = (x - k_real * kStepHi) - k_real * kStepLo;

  // e^r - 1 = r + r²·q, q = 1/2 + r/6 + r²/24, within r^5/120 < 2^-94; q
  // rounded by 2^-65, r²·q (< 2^-35.9) by 2^-100. The terms side by side,
  // for a short chain of dependent steps.
  const Real square = r * r;
  const Real q = (0.5L + r * kSixth) + square * kTwentyFourth;
  const Real b = square * q;

  // 2^(j1/256) and 2^(j2/65536) from the tables within 2^-86 each; t_hi =
  // hi1·hi2 exact (32 bits each), t_lo's products and sums within 2^-95.
  const PowerOfTwo& coarse = kCoarse[(k >> 8) & 255];
  const PowerOfTwo& fine = kFine[k & 255];
  const Real t_hi = static_cast<Real>(coarse.hi) * fine.hi;  // exact
  const Real t_lo = (coarse.hi * static_cast<Real>(fine.lo) + coarse.lo * static_cast<Real>(fine.hi)) +
                    static_cast<Real>(coarse.lo) * fine.lo;
  // T·(1 + p) = t_hi + lo, lo = (t_hi·r + t_lo) + (t_hi·r²q + t_lo·r +
  // t_lo·r²q): t_hi·r (< 2^-16.5), its sum with t_lo and the last sum are
  // each rounded by 2^-81, the small terms by 2^-99 and less.
  const Real lo = (t_hi * r + t_lo) + ((t_hi * b + t_lo * r) + t_lo * b);
  // In all below (0.31 + 3·0.5 + 0.03 + 0.01)·2^-80 < 1.9·2^-80 of a result
  // that is at least 0.99: below 2^-79.
  return {t_hi, lo, static_cast<int>(k >> 16)};
}

// 2^n for a normal power: within a double's range through a double (built
// in integers, exact), beyond it from the bits.
[[gnu::always_inline]] inline Real power_of_two(int n) {
  if (n >= -1022 && n <= 1023) [[likely]]
    return std::bit_cast<double>(static_cast<std::uint64_t>(n + 1023) << 52);
  return from_bits({0x8000000000000000ULL, static_cast<std::uint16_t>(n + kExponentBias)});
}

// e^x rounded, true, where the fast path decides it; false otherwise.
[[gnu::always_inline]] inline bool fast_path(Real x, Real& result) {
  if (!(fabs(x) <= kFastLimit)) return false;
  const Estimate e = estimate(x);
  Real y;
  // 2^-78·|hi|: the bound 2^-79·|hi + lo| (|lo| < 2^-17.4·|hi|) and the
  // rounding test's slack, below 2^-81.4·|hi|.
  if (!double_word::round_if_decided(e.hi, e.lo, fabs(e.hi) * 0x1p-78L, y)) return false;
  result = y * power_of_two(e.exponent);
  return true;
}

// e^x for the arguments the fast path leaves.
[[gnu::cold, gnu::noinline]] inline Real outside_fast_path(Real x) {
  if (isnan(x)) return x;
  // e^11357 is beyond (2 - 2^-64)·2^16383, which rounds to ∞; e^-11400 is
  // below 2^-16446, half the smallest subnormal, which rounds to 0.
  if (x > 11357) return from_bits({0x8000000000000000ULL, 0x7fff});
  if (x < -11400) return 0;
  return exact_exp(x);
}

}  // namespace exponential_detail

// e^x for every x.
[[gnu::always_inline]] inline Real exponential(Real x) {
  Real y;
  if (exponential_detail::fast_path(x, y)) [[likely]] return y;
  return exponential_detail::outside_fast_path(x);
}

// exponential in its two parts, for a caller with tests of its own that only
// the arguments outside the fast path need: e^x and true where the fast path
// gives it (|x| <= 11354, and decided), else false; e^x for those others.
[[gnu::always_inline]] inline bool exponential_if_fast(Real x, Real& result) {
  return exponential_detail::fast_path(x, result);
}
inline Real exponential_beyond_fast_path(Real x) { return exponential_detail::outside_fast_path(x); }

}  // namespace arith
