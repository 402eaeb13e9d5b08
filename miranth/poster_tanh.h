#pragma once
// tanh for the posters' network: 1 − 2/(e^(2s) + 1), the program's own
// formula, with e^(2s) of our own from IEEE double basic operations in the
// order written (a reduction by ln 2, a degree-9 Taylor
// polynomial on |r| ≤ ½ ln 2 by Estrin's scheme, a scaling by a power of two
// made from its bits).
// It is good to about 1e-11 (the polynomial's first term left out, r^10/10!),
// far below the single precision of the program's own values, and not
// correctly rounded: the posters' orbits need to be the same on every
// machine, not the program's. No libm: every machine gives the same bits.
#include <algorithm>
#include <bit>
#include <cstdint>

namespace miranth {

inline double poster_tanh(double s) {
  // Beyond |2s| = 40, tanh is ±1 in double. (A NaN would stay one, and its
  // conversion below is the machine's: the posters' sums cannot be one.)
  const double a = std::min(std::max(s + s, -40.0), 40.0);
  // k = the whole number nearest a/ln 2, by the 1.5·2^52 shift (round to nearest).
  constexpr double kShift = 0x1.8p52, kInverseLn2 = 0x1.71547652b82fep0;
  // ln 2 in one double: r's error, under 1e-14, is far below what is kept.
  constexpr double kLn2 = 0x1.62e42fefa39efp-1;
  const double k = (a * kInverseLn2 + kShift) - kShift;
  const double r = a - k * kLn2;
  // The polynomial by pairs of terms (Estrin's scheme), which a step's chain
  // of dependent operations waits on for less time than on Horner's.
  const double r2 = r * r, r4 = r2 * r2;
  const double p01 = 1.0 * r + 1.0, p23 = (1.0 / 6) * r + 0.5, p45 = (1.0 / 120) * r + (1.0 / 24);
  const double p67 = (1.0 / 5040) * r + (1.0 / 720), p89 = (1.0 / 362880) * r + (1.0 / 40320);
  const double p = (p23 * r2 + p01) + ((p67 * r2 + p45) + p89 * r4) * r4;
  const double two_k = std::bit_cast<double>(static_cast<std::uint64_t>(static_cast<int>(k) + 1023) << 52);
  return 1.0 - 2.0 / (p * two_k + 1.0);
}

}  // namespace miranth
