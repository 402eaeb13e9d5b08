#pragma once
// Hard cases of the correctly rounded functions: arguments whose exact value
// lies nearest a midpoint between two extended values, where an approximation
// must be closest to decide the rounding. For the exact functions' tests and
// the fast paths' (no MPFR needed here).
#include <cstdint>

#include "arith/real.h"

namespace arith::test {

enum class Function { kSin, kCos, kAtan, kLog, kExp };

inline const char* name(Function f) {
  switch (f) {
    case Function::kSin: return "sin";
    case Function::kCos: return "cos";
    case Function::kAtan: return "atan";
    case Function::kLog: return "log";
    case Function::kExp: return "exp";
  }
  return "?";
}

struct HardCase {
  Function function;
  bool negative;
  int biased_exponent;
  std::uint64_t significand;
  // log2 of the exact value's distance from the nearest midpoint, in ulps.
  double log2_distance;
};

inline Real argument(const HardCase& c) {
  return from_bits({c.significand, static_cast<std::uint16_t>((c.negative ? 0x8000 : 0) | c.biased_exponent)});
}

// By arith/generators/hard_cases.cpp (the command is at the top of the file).
inline constexpr HardCase kHardCases[] = {
#include "arith/generated/hard_cases.inc"
};

// Extended values nearest a multiple of pi/2: x 2/pi = k + f with |f| as
// small as the search found, so sin or cos x is tiny beside x and the
// reduction must keep about 64 - log2|f| bits.
struct NearHalfPiMultiple {
  bool negative;
  int biased_exponent;
  std::uint64_t significand;
  double log2_f;  // log2 |f|
};

inline Real argument(const NearHalfPiMultiple& c) {
  return from_bits({c.significand, static_cast<std::uint16_t>((c.negative ? 0x8000 : 0) | c.biased_exponent)});
}

// By arith/generators/near_half_pi_multiples.py (the command is at the top of the file).
inline constexpr NearHalfPiMultiple kNearHalfPiMultiples[] = {
#include "arith/generated/near_half_pi_multiples.inc"
};

}  // namespace arith::test
