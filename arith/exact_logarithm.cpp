// log x, correctly rounded: x = a 2^e with a in [sqrt(1/2), sqrt(2)], then
// log x = e ln 2 + 2 atanh(s), s = (a - 1) / (a + 1), |s| < 0.172, by the
// series s (1 + s^2/3 + s^4/5 + ...). s is kept as a normalized mantissa
// and a power of two, so log a near 1 keeps its relative precision.
#include "arith/exact_functions.h"
#include "arith/generated/constants.h"
#include "arith/multiprecision.h"

namespace arith {

namespace {

using namespace mp;

// sqrt(2) * 2^63, rounded down.
constexpr std::uint64_t kSqrt2 = 0xb504f333f9de6484u;

template <int N>
struct LogAttempt {
  static bool run(const Unpacked& x, ExtendedBits& out) {
    long e = x.exponent + 63;
    const bool halve = x.m > kSqrt2;
    if (halve) ++e;
    const Fixed<N> a = from_scaled<N>(x.m, halve ? -64 : -63);  // exact
    const Fixed<N> one = from_integer<N>(1);
    const std::uint64_t e_abs = e < 0 ? static_cast<std::uint64_t>(-e) : static_cast<std::uint64_t>(e);
    Fixed<N> d;
    const bool below_one = compare(a, one) < 0;
    if (below_one)
      sub(d, one, a);
    else
      sub(d, a, one);
    if (is_zero(d)) {  // x = 2^e, e != 0: ln 2 truncated by < 1 ulp, e_abs times
      return settle(e < 0, mul_small(load<N>(constants::kLn2), e_abs), e_abs + 1, 0, out);
    }
    Fixed<N> a_plus_1;
    add(a_plus_1, a, one);
    long z;
    const Fixed<N> d_norm = normalize(d, z);  // d = d_norm 2^-z, exact
    // Errors in ulps, of the exact value each step stands for:
    // s = q 2^-z, q in (0.2, 0.6), truncated by < 1.
    const Fixed<N> q = div(d_norm, a_plus_1);
    // s² 2^2z from q² (< 1 for the product, 2q < 1.2 for q's error), then
    // shifted by 2z >= 4 (d < 0.42, so z >= 2) and truncated: below 1.14.
    const Fixed<N> s2 = shift_right(mul(q, q), 2 * z);
    // t = 1 + s2/3 + s2^2/5 + ...: s2 < 0.03. The first power is s2 itself
    // (1.14); each next one adds 0.03 of the last's error, 0.03 of s2's and
    // 1 for the product: below 1.1 from the second on. Divided by 2k + 1 >= 3
    // and truncated: each term below 1.4, and the sum's additions are exact.
    // The loop ends at a power that is 0, whose exact value is below 1.1; the
    // terms beyond add below 1.1/3 / (1 - 0.03) < 0.4.
    Fixed<N> t = one, power = one;
    std::uint64_t terms = 0;
    for (std::uint32_t k = 1;; ++k) {
      power = mul(power, s2);
      if (is_zero(power)) break;
      add(t, t, div_small(power, 2 * k + 1));
      ++terms;
    }
    // |log a| 2^z = 2 q t: q's error weighs t < 1.02, t's weighs q < 0.6, the
    // product's truncation 1; doubled: 2 (0.6 (1.4 terms + 0.4) + 1.02 + 1) <
    // 1.7 terms + 4.6, within the budget below with room.
    const Fixed<N> log_a = shift_left(mul(q, t), 1);
    const std::uint64_t error = 4 * terms + 16;
    if (e == 0) return settle(below_one, log_a, error, -z, out);
    // |e ln 2| >= 0.69 > 2 |log a|: the sum has e's sign and magnitude > 0.34.
    // Its error: e_abs for ln 2, log a's shifted right by z >= 2 plus 1 for
    // the truncation, the additions exact.
    Signed<N> whole{mul_small(load<N>(constants::kLn2), e_abs), e < 0};
    Signed<N> part{shift_right(log_a, z), below_one};
    const Signed<N> sum = add_signed(whole, part);
    return settle(sum.negative, sum.magnitude, error + e_abs + 2, 0, out);
  }
};

}  // namespace

Real exact_log(Real x) {
  const ExtendedBits bits = to_bits(x);
  if (bits.significand == std::uint64_t{1} << 63 && bits.sign_exponent == kExponentBias)
    return from_bits({0, 0});  // log 1 = +0
  if (mp::is_nan(bits)) return x;
  if (bits.significand == 0) return from_bits({mp::kInfinityBits.significand, 0xffff});  // -inf
  if (bits.sign_exponent & 0x8000) return from_bits(mp::kNaNBits);
  if (mp::is_nan_or_infinity(bits)) return x;
  return from_bits(mp::ziv<LogAttempt>(mp::unpack(bits), "exact_log"));
}

}  // namespace arith
