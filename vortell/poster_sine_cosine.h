#pragma once
// The sine and cosine of a vortell point's angle for posters, of our own from
// IEEE double basic operations in the order written: a reduction by π/2 in
// two parts (exact products up to 2^20 quarter turns), Taylor polynomials on
// |r| ≤ π/4 (the sine's to r^13, the cosine's to r^14), and the quadrant's
// signs. Good to about 1e-13, far below what a position in a poster needs,
// and not correctly rounded: the posters' positions need to be the same on
// every machine, not the program's. Larger angles take the exact functions.
#include <cstddef>
#include <cstdint>

#include "services/numbers.h"

namespace vortell {

struct PosterSineCosine {
  double sin, cos;
};

// c[0]·x^(n−1) + … + c[n−1], by Horner's rule from c[0].
template <std::size_t N>
inline double in_powers(double x, const double (&c)[N]) {
  double p = c[0];
  for (std::size_t k = 1; k < N; ++k) p = p * x + c[k];
  return p;
}

inline PosterSineCosine poster_sin_cos(double angle) {
  constexpr double kShift = 0x1.8p52, kTwoOverPi = 0x1.45f306dc9c883p-1;
  constexpr double kHalfPiHigh = 0x1.921fb544p0, kHalfPiLow = 0x1.0b4611a626331p-34;  // k·kHalfPiHigh exact
  const double k = (angle * kTwoOverPi + kShift) - kShift;
  if (!(k >= -0x1p20 && k <= 0x1p20)) [[unlikely]] {
    const svc::SineCosine exact = svc::sin_cos(angle);
    return {static_cast<double>(exact.sin), static_cast<double>(exact.cos)};
  }
  const double r = (angle - k * kHalfPiHigh) - k * kHalfPiLow, r2 = r * r;
  const double s = in_powers(r2, {1.0 / 6227020800, -1.0 / 39916800, 1.0 / 362880, -1.0 / 5040, 1.0 / 120, -1.0 / 6}) *
                       r2 * r + r;
  const double c =
      1.0 - in_powers(r2, {1.0 / 87178291200, -1.0 / 479001600, 1.0 / 3628800, -1.0 / 40320, 1.0 / 720, -1.0 / 24, 0.5}) * r2;
  // The quadrant: a quarter turn on is (cos, −sin).
  switch (static_cast<std::int64_t>(k) & 3) {
    case 0: return {s, c};
    case 1: return {c, -s};
    case 2: return {-s, -c};
    default: return {-c, s};
  }
}

}  // namespace vortell
