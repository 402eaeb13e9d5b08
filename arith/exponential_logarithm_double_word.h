#pragma once
// The exact steps and the rounding test that exponential.h and logarithm.h
// build on, with nothing but + - * of Real, each rounded to nearest even. None
// of them may meet an overflow or (except where said) an underflow.
#include "arith/real.h"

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

// The rounding test. hi + lo (|hi| >= |lo|) stands for a number v known only
// to lie within some bound of it: true, with v's rounded value in `result`,
// if hi + (lo - error) and hi + (lo + error) round to the same value, false
// otherwise. Rounding is monotonic, so when both ends round to one value, so
// does every number between them, ties included. `error` must exceed the
// bound by 2^-64·(|lo| + error) at least, which the two roundings of lo -+
// error may take off.
[[gnu::always_inline]] inline bool round_if_decided(Real hi, Real lo, Real error, Real& result) {
  const Real low_end = hi + (lo - error), high_end = hi + (lo + error);
  if (low_end != high_end) return false;
  result = low_end;
  return true;
}

}  // namespace arith::double_word
