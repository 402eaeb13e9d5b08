// sin x and cos x, correctly rounded. |x| = (q + f) pi/2 with q whole and
// |f| <= 1/2, f from enough bits of 2/pi for any exponent (Payne and Hanek's
// reduction); r = f pi/2 is kept as a normalized mantissa and a power of two,
// so an x next to a multiple of pi/2 keeps the relative precision of r. Then
// sin r = r S(r^2), cos r = C(r^2) by their Taylor series.
#include <iterator>

#include "arith/exact_functions.h"
#include "arith/generated/constants.h"
#include "arith/multiprecision.h"

namespace arith {

namespace {

using namespace mp;

// pi/4 * 2^64, rounded down: below it |x| needs no reduction.
constexpr std::uint64_t kQuarterPi = 0xc90fdaa22168c234u;

constexpr int kTwoOverPiBits = 64 * (static_cast<int>(std::size(constants::kTwoOverPi)) - 1);

// 64 bits of 2/pi's fraction from bit `first` (weight 2^-first) on, the first
// the most significant; bits at first <= 0 (the whole part) are zero.
std::uint64_t two_over_pi_bits(long first) {
  if (first + 63 <= 0) return 0;
  if (first < 1) return constants::kTwoOverPi[1] >> (1 - first);
  const long limb = (first - 1) / 64 + 1;
  const int offset = static_cast<int>((first - 1) % 64);
  std::uint64_t v = constants::kTwoOverPi[limb] << offset;
  if (offset != 0) v |= constants::kTwoOverPi[limb + 1] >> (64 - offset);
  return v;
}

// r = t 2^-z (t in [1/2, 1), error below `error` ulps), the quadrant q mod 4
// and r's sign, for |x|.
template <int N>
struct Reduced {
  Fixed<N> t;
  long z;
  unsigned quadrant;
  bool negative;
  std::uint64_t error;
};

template <int N>
bool reduce(const Unpacked& x, Reduced<N>& out) {
  const long top = x.exponent + 64;  // |x| = (m / 2^64) 2^top
  if (top <= -1 || (top == 0 && x.m < kQuarterPi)) {
    out = {from_scaled<N>(x.m, -64), -top, 0, false, 0};
    return true;
  }
  // x 2/pi mod 4 = m s 2^(2-L) mod 4, s the L bits of 2/pi after bit
  // j = exponent - 2 (those before give multiples of 4); the bits after s
  // add less than 2^(66-L).
  constexpr int K = N + 6;
  constexpr long L = 64L * K;
  const long j = x.exponent - 2;
  if (j + L + 64 > kTwoOverPiBits) return false;
  std::uint64_t product[K + 1] = {};
  for (int k = 0; k < K; ++k) {
    const std::uint64_t s = two_over_pi_bits(j + 1 + 64L * (K - 1 - k));
    std::uint64_t hi, lo;
    multiply_wide(x.m, s, hi, lo);
    lo += product[k];
    hi += lo < product[k];
    product[k] = lo;
    product[k + 1] = hi;
  }
  // product[0..K-1] = Y 2^(L-2), Y = x 2/pi mod 4 (truncated).
  unsigned whole = static_cast<unsigned>(product[K - 1] >> 62);
  product[K - 1] &= ~(std::uint64_t{3} << 62);
  const bool upper_half = (product[K - 1] >> 61) & 1;
  if (upper_half) {
    // |f| = 1 - fraction, f < 0, q = whole + 1.
    std::uint64_t borrow = 0;
    for (int k = 0; k < K; ++k) {
      const std::uint64_t v = product[k];
      product[k] = 0 - v - borrow;
      borrow = (v != 0) | (borrow & (v == 0));
    }
    product[K - 1] &= ~(std::uint64_t{3} << 62);  // 2^(L-2) - fraction
    ++whole;
  }
  // |f| = F 2^-(L-2): normalize to t_f 2^-z_f.
  long h = -1;
  for (int k = K - 1; k >= 0 && h < 0; --k)
    if (product[k] != 0) h = 64L * k + 63 - __builtin_clzll(product[k]);
  const long z_f = (L - 2) - 1 - h;
  // The slice's error 2^(66-L) must stay below an ulp of t_f.
  if (h < 0 || z_f > L - Fixed<N>::kFractionBits - 80) return false;
  // t_f's top fraction bit is F's bit h.
  Fixed<N> t_f;
  const long offset = h - (Fixed<N>::kFractionBits - 1);
  for (int i = 0; i < N; ++i) t_f.d[i] = bits_at(product, K, 64L * i + offset);
  // r = t_f pi/2 2^-z_f, t_f pi/2 in [pi/4, pi/2).
  Fixed<N> t = mul(t_f, load<N>(constants::kHalfPi));
  long z = z_f;
  if (t.d[N - 1] != 0) {
    t = shift_right(t, 1);
    --z;
  }
  out = {t, z, whole & 3, upper_half, 8};
  return true;
}

// t S(w) with S = 1 - w/6 + w^2/120 - ..., or C(w) = 1 - w/2 + w^2/24 - ...,
// w = (t 2^-z)^2 <= 0.62; `terms` counts the terms.
template <int N>
Fixed<N> sine_cosine_series(const Fixed<N>& t, long z, bool cosine, std::uint64_t& terms) {
  const Fixed<N> w = shift_right(mul(t, t), 2 * z);
  Fixed<N> sum = from_integer<N>(1), term = sum;
  terms = 0;
  for (std::uint32_t k = 1;; ++k) {
    const std::uint32_t divisor = cosine ? (2 * k - 1) * (2 * k) : (2 * k) * (2 * k + 1);
    term = div_small(mul(term, w), divisor);
    if (is_zero(term)) break;
    if (k & 1)
      sub(sum, sum, term);
    else
      add(sum, sum, term);
    ++terms;
  }
  return cosine ? sum : mul(t, sum);
}

// sin x for quadrant offset 0, cos x for offset 1 (cos x = sin(x + pi/2)).
template <int N, unsigned Offset>
struct SineAttempt {
  static bool run(const Unpacked& x, ExtendedBits& out) {
    Reduced<N> r;
    if (!reduce(x, r)) return false;
    // sin(|x|) = sin(q pi/2 + r); with the offset, of (q + offset) pi/2 + r.
    const unsigned q = (r.quadrant + Offset) & 3;
    const bool cosine = q & 1;
    std::uint64_t terms;
    const Fixed<N> v = sine_cosine_series(r.t, r.z, cosine, terms);
    bool negative = q >= 2;
    if (!cosine) negative ^= r.negative;
    if (Offset == 0) negative ^= x.negative;  // sin is odd, cos even
    // The budget, in ulps, with E = r.error (t's): w = t² 2^-2z is within W =
    // 2E + 2 (2t E for t's error, two truncations). A term T_k = T_{k-1} w /
    // D_k, D_k >= 2 for the cosine and >= 6 for the sine, is within
    // e_k <= (w e_{k-1} + T_{k-1} W + 1) / D_k + 1; w <= 0.62.
    //  - cosine: e_1 <= E + 2.5, each e_k passes at most 0.31 of itself on
    //    and the exact terms after the first 1 sum to below 0.45, so the terms
    //    added are within 2.1 E + 4.3 + 2.2 terms in all; those left out, from
    //    the first that came out 0 (below its e <= E + 2.6), add up to less
    //    than 1.45 E + 3.8; the additions are exact: 3.6 E + 8.1 + 2.2 terms;
    //  - sine: e_1 <= 0.34 E + 1.5, 0.103 passed on, the terms after the
    //    first below 0.115 in all: the terms within 0.42 E + 1.8 + 1.31 terms,
    //    those left out 0.38 E + 1.7; the product with t adds E (t's error
    //    times a sum below 1) and 1: 1.8 E + 4.5 + 1.31 terms.
    // Both within the budget, whatever E.
    const std::uint64_t error = 6 * terms + 32 + 4 * r.error;
    return settle(negative, v, error, cosine ? 0 : -r.z, out);
  }
};

template <int N>
using SinAttempt = SineAttempt<N, 0>;
template <int N>
using CosAttempt = SineAttempt<N, 1>;

}  // namespace

Real exact_sin(Real x) {
  const ExtendedBits bits = to_bits(x);
  if (bits.significand == 0) return x;  // sin(±0) = ±0
  if (mp::is_nan_or_infinity(bits)) return mp::is_nan(bits) ? x : from_bits(mp::kNaNBits);
  return from_bits(mp::ziv<SinAttempt>(mp::unpack(bits), "exact_sin"));
}

Real exact_cos(Real x) {
  const ExtendedBits bits = to_bits(x);
  if (bits.significand == 0) return from_bits(mp::kOneBits);
  if (mp::is_nan_or_infinity(bits)) return mp::is_nan(bits) ? x : from_bits(mp::kNaNBits);
  return from_bits(mp::ziv<CosAttempt>(mp::unpack(bits), "exact_cos"));
}

}  // namespace arith
