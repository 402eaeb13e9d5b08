#pragma once
// The exact steps and the rounding test that exponential.h and logarithm.h
// build on, with nothing but + - * of Real, each rounded to nearest even. None
// of them may meet an overflow or (except where said) an underflow.
#include "real.h"

namespace arith::double_word {

// s + t = a + b exactly, s the rounded sum, when a = 0 or |a| >= |b|
// (Dekker's Fast2Sum).
struct Sum {
  Real s, t;
};
[[gnu::always_inline]] inline Sum fast_two_sum(Real a, Real b) {
  const Real s = a + b;
  return {s, b - (s - a)};
}
// The same for any a and b (Knuth's TwoSum).
[[gnu::always_inline]] inline Sum two_sum(Real a, Real b) {
  const Real s = a + b;
  const Real a_part = s - b;
  const Real b_part = s - a_part;
  return {s, (a - a_part) + (b - b_part)};
}

// a = hi + lo exactly, hi with at most 32 significant bits and lo with at
// most 32 (Veltkamp's split with 2^32 + 1 for the 64-bit significand): the
// product of a 32-bit half with any number of at most 32 bits is exact.
struct Halves {
  Real hi, lo;
};
[[gnu::always_inline]] inline Halves split(Real a) {
  const Real c = a * 0x100000001p0L;
  const Real hi = c - (c - a);
  return {hi, a - hi};
}

// The rounding test. y = hi + lo rounded (|hi| >= |lo|) is the correctly
// rounded value of a number v known only to lie within `error` of hi + lo:
// true, with y in `result`, if every real number within `error` of hi + lo
// rounds to y. It checks the two ends of that interval, y + (d - error) and
// y + (d + error) with d = hi + lo - y exact: rounding is monotonic, so when
// both ends round to y, so does every number between them, ties included.
// `error` must be at least twice the true bound and at least 2^-120·|y|:
// d -+ error is then rounded by at most 2^-64·(|d| + error), |d| <= 2^-63·|y|,
// which cannot move either end inwards past the true bound.
[[gnu::always_inline]] inline bool round_if_decided(Real hi, Real lo, Real error, Real& result) {
  const Sum y = fast_two_sum(hi, lo);
  if (y.s + (y.t - error) != y.s || y.s + (y.t + error) != y.s) return false;
  result = y.s;
  return true;
}

}  // namespace arith::double_word
