#pragma once
// Arguments whose function value lies nearest a rounding boundary (a midpoint
// between two extended values), for the exact functions' tests and the fast
// paths'. Found by arith/tools/find_hard_cases (see there for the command).
#include <cstdint>

#include "exact_reference.h"

namespace arith::test {

struct HardCase {
  Function function;
  bool negative;
  int biased_exponent;
  std::uint64_t significand;
  // log2 of the distance of the exact value from the midpoint, in ulps of the result.
  double log2_distance;
};

inline constexpr HardCase kHardCases[] = {
    {Function::kExp, false, 16383 - 64, std::uint64_t{1} << 63, -65.0},
};

}  // namespace arith::test
