// exp x, correctly rounded: x = k ln 2 + r with |r| <= ln 2 / 2, then
// exp(r) = exp(r / 2^12)^(2^12) by its Taylor series and twelve squarings.
#include "arith/exact_functions.h"
#include "arith/generated/constants.h"
#include "arith/multiprecision.h"

namespace arith {

namespace {

using namespace mp;

constexpr int kHalvings = 12;
// round(2^32 / ln 2), for choosing k.
constexpr std::uint64_t kInverseLn2 = 6196328019u;

template <int N>
struct ExpAttempt {
  static bool run(const Unpacked& x, ExtendedBits& out) {
    // |x| < 2^14 here, so it fits the integer limb; below one ulp it truncates.
    const Fixed<N> ax = from_scaled<N>(x.m, static_cast<int>(x.exponent));
    const std::uint64_t top = (ax.d[N - 1] << 32) | (ax.d[N - 2] >> 32);  // |x| * 2^32
    std::uint64_t hi, lo;
    multiply_wide(top, kInverseLn2, hi, lo);
    const std::uint64_t k = hi + (lo >> 63);
    const Fixed<N> k_ln2 = mul_small(load<N>(constants::kLn2), k);  // error <= k ulps
    // r = |x| - k ln 2, then the sign of x.
    Fixed<N> r;
    bool r_negative = compare(ax, k_ln2) < 0;
    if (r_negative)
      sub(r, k_ln2, ax);
    else
      sub(r, ax, k_ln2);
    if (x.negative) r_negative = !r_negative;
    const Fixed<N> small = shift_right(r, kHalvings);
    // exp(small): the terms shrink by 2^-13 at least, so each carries < 2.01 ulps
    // of error and the partial sums stay positive.
    Fixed<N> sum = from_integer<N>(1), term = sum;
    std::uint64_t terms = 0;
    for (std::uint32_t n = 1;; ++n) {
      term = div_small(mul(term, small), n);
      if (is_zero(term)) break;
      if (r_negative && (n & 1))
        sub(sum, sum, term);
      else
        add(sum, sum, term);
      ++terms;
    }
    for (int i = 0; i < kHalvings; ++i) sum = mul(sum, sum);
    // Before squaring: 2.01 per term, the tail, r's error (k + 1 ulps) shifted,
    // the shift's truncation; each squaring at most doubles it (times e^r
    // over all of them, < 1.42) and adds an ulp.
    const std::uint64_t error = (2 * terms + 16 + (k >> kHalvings)) << (kHalvings + 1);
    const long scale = x.negative ? -static_cast<long>(k) : static_cast<long>(k);
    return settle(false, sum, error, scale, out);
  }
};

}  // namespace

Real exact_exp(Real x) {
  const ExtendedBits bits = to_bits(x);
  if (is_nan(bits)) return x;
  const Unpacked u = unpack(bits);
  if (u.m == 0) return from_bits(kOneBits);
  // |x| >= 2^14 (infinities too), or its whole part beyond the thresholds: e^11357 exceeds the
  // largest finite value, e^-11400 < 2^-16446 (half the least subnormal).
  const std::uint64_t whole = u.exponent >= 0 ? ~std::uint64_t{0}
                              : u.exponent <= -64 ? 0
                                                   : u.m >> (-u.exponent);
  if (!u.negative && whole >= 11357) return from_bits(kInfinityBits);
  if (u.negative && whole >= 11400) return from_bits({0, 0});
  return from_bits(mp::ziv<ExpAttempt>(u, "exact_exp"));
}

}  // namespace arith
