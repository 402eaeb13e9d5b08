// atan x, correctly rounded. With y = |x|: for y <= tan(pi/8) the series
// y (1 - y^2/3 + y^4/5 - ...), y kept as a normalized mantissa and a power of
// two; up to tan(3 pi/8), pi/4 + atan((y-1)/(y+1)); beyond, pi/2 - atan(1/y).
// Every series argument is at most tan(pi/8) < 0.4143.
#include "arith/exact_functions.h"
#include "arith/generated/constants.h"
#include "arith/multiprecision.h"

namespace arith {

namespace {

using namespace mp;

// tan(pi/8) * 2^65 and tan(3 pi/8) * 2^62, for the three cases.
constexpr std::uint64_t kTanEighthPi = 0xd413cccfe7799211u;
constexpr std::uint64_t kTanThreeEighthsPi = 0x9a827999fcef3242u;

// t A(w), w = (t 2^-z)^2, A(w) = 1 - w/3 + w^2/5 - ..., for t 2^-z < 0.4143.
// With t's error dt ulps, the result's error is below 3 terms + 8 + dt ulps.
template <int N>
Fixed<N> atan_series(const Fixed<N>& t, long z, std::uint64_t& terms) {
  const Fixed<N> w = shift_right(mul(t, t), 2 * z);
  Fixed<N> sum = from_integer<N>(1), power = sum;
  terms = 0;
  for (std::uint32_t k = 1;; ++k) {
    power = mul(power, w);
    if (is_zero(power)) break;
    const Fixed<N> term = div_small(power, 2 * k + 1);
    if (k & 1)
      sub(sum, sum, term);
    else
      add(sum, sum, term);
    ++terms;
  }
  return mul(t, sum);
}

template <int N>
struct AtanAttempt {
  static bool run(const Unpacked& x, ExtendedBits& out) {
    std::uint64_t terms;
    const long top = x.exponent + 64;  // |x| = (m / 2^64) 2^top
    if (top <= -2 || (top == -1 && x.m <= kTanEighthPi)) {
      const Fixed<N> t = from_scaled<N>(x.m, -64);  // exact
      const Fixed<N> r = atan_series(t, -top, terms);
      return settle(x.negative, r, 3 * terms + 8, top, out);
    }
    const Fixed<N> half_pi = load<N>(constants::kHalfPi);
    const Fixed<N> one = from_integer<N>(1);
    Signed<N> sum;
    if (top <= 1 || (top == 2 && x.m <= kTanThreeEighthsPi)) {
      // pi/4 + atan((y - 1)/(y + 1)), |(y-1)/(y+1)| <= 0.4143.
      const Fixed<N> y = from_scaled<N>(x.m, static_cast<int>(x.exponent));  // exact
      Fixed<N> numerator, denominator;
      const bool below_one = compare(y, one) < 0;
      if (below_one)
        sub(numerator, one, y);
      else
        sub(numerator, y, one);
      add(denominator, y, one);
      const Fixed<N> ratio = div(numerator, denominator);  // error < 1 ulp
      const Signed<N> quarter{shift_right(half_pi, 1), false};
      const Signed<N> part{atan_series(ratio, 0, terms), below_one};
      sum = add_signed(quarter, part);
    } else {
      // pi/2 - atan(1/y): 1/y = (2^64 / m) 2^-top, top >= 2.
      const Fixed<N> q = div(one, from_scaled<N>(x.m, -64));  // in (1, 2], error < 1 ulp
      const Fixed<N> inverse = shift_right(q, top);            // error < 1.25 ulps
      const Signed<N> part{atan_series(inverse, 0, terms), true};
      sum = add_signed(Signed<N>{half_pi, false}, part);
    }
    return settle(x.negative, sum.magnitude, 3 * terms + 12, 0, out);
  }
};

}  // namespace

Real exact_atan(Real x) {
  const ExtendedBits bits = to_bits(x);
  if (bits.significand == 0) return x;  // atan(±0) = ±0
  if (mp::is_nan(bits)) return x;
  if (mp::is_nan_or_infinity(bits))  // ±pi/2 rounded, as atan of the largest finite value
    return exact_atan(from_bits({~std::uint64_t{0}, static_cast<std::uint16_t>(bits.sign_exponent - 1)}));
  return from_bits(mp::ziv<AtanAttempt>(mp::unpack(bits), "exact_atan"));
}

}  // namespace arith
