#pragma once
// The correctly rounded elementary functions, by multi-precision arithmetic:
// the exact value rounded to nearest, ties to even, to the extended format
// (64-bit significand, subnormals below 2^-16382, ∞ beyond the largest finite
// value). Slow and certain: the fast paths hand them the arguments whose
// rounding they cannot decide.
//
// Arguments: any finite x for sin, cos, atan and exp; x > 0 and finite for
// log. The callers check the domains and raise the faults.
#include "arith/real.h"

namespace arith {

Real exact_sin(Real x);
Real exact_cos(Real x);
Real exact_atan(Real x);
Real exact_log(Real x);
Real exact_exp(Real x);

}  // namespace arith
