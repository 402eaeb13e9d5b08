#pragma once
// Arithmetic rules shared by both programs. Every real expression is evaluated
// as Real (the 80-bit extended format, 64-bit significand, round to nearest
// even; arith/real.h) and rounded to double or single only when it is stored.
#include <bit>
#include <cmath>
#include <cstdint>

#include "arith/exact_functions.h"
#include "arith/exponential.h"
#include "arith/logarithm.h"
#include "arith/real.h"
#include "arith/sine_cosine.h"
#include "services/fault.h"

namespace svc {

using arith::Real;
// The functions of a Real that every machine has.
using arith::fabs;
using arith::isfinite;
using arith::isnan;
using arith::rint;

// Rounds a real to a variable of double or single precision. A value beyond
// the format's largest finite value, or the NaN of an invalid operation, is
// "Overflow".
// The test is made on the real, before it is rounded: a finite value rounds
// to ∞ from half an ulp above the largest finite value on (the tie goes to the
// even ∞), and a NaN fails the comparison. So the rounded value need not come
// back from memory to be tested.
inline constexpr Real kDoubleRoundsToInfinity = 0x1.fffffffffffff8p1023L;  // DBL_MAX + ulp/2
inline constexpr Real kSingleRoundsToInfinity = 0x1.ffffffp127L;           // FLT_MAX + ulp/2
inline double store_double(Real v) {
  if (!(fabs(v) < kDoubleRoundsToInfinity)) [[unlikely]] raise_fault(kOverflow, "store");
  return static_cast<double>(v);
}
inline float store_single(Real v) {
  if (!(fabs(v) < kSingleRoundsToInfinity)) [[unlikely]] raise_fault(kOverflow, "store");
  return static_cast<float>(v);
}

// The largest integer not above x, still a real. Rounding to nearest and
// stepping down keeps the x87 rounding mode as it is (std::floor switches it
// twice per call, which costs more than the rest of a plotted point); the step
// is exact, as every whole number below 2^64 is a Real. The step is taken from
// a table, not a branch: in the plot, whether x was rounded up is a coin toss.
inline constexpr double kFloorStep[2] = {0, 1};
inline Real floor_real(Real x) {
  const Real r = rint(x);
  return r - kFloorStep[r > x];
}

// x rounded to nearest, ties to even, as a signed 16- or 32-bit integer.
inline std::int16_t to_int16(Real x) {
  const Real r = rint(x);
  if (!(r >= -32768.0L && r <= 32767.0L)) [[unlikely]] raise_fault(kOverflow, "to_int16");
  // r is a whole number in range: through double, the conversion needs no
  // switch of the x87 rounding mode.
  return static_cast<std::int16_t>(static_cast<double>(r));
}
inline std::int32_t to_int32(Real x) {
  const Real r = rint(x);
  if (!(r >= -2147483648.0L && r <= 2147483647.0L)) [[unlikely]] raise_fault(kOverflow, "to_int32");
  return static_cast<std::int32_t>(static_cast<double>(r));
}

// Division of reals: a non-zero dividend over zero is "Division by zero";
// 0/0 is an invalid operation, "Overflow".
inline Real divide(Real a, Real b) {
  if (b == 0) [[unlikely]] raise_fault(a == 0 || isnan(a) ? kOverflow : kDivisionByZero, "divide");
  return a / b;
}

// The math services, correctly rounded, with their faults: sin, cos and
// sin_cos of arith/sine_cosine.h; log and exp of arith/logarithm.h and
// arith/exponential.h; atan of arith/exact_functions.h.
using SineCosine = arith::SineCosine;
inline Real sin(Real x) {
  if (!(fabs(x) <= 2147483648.0L)) [[unlikely]] raise_fault(kIllegalFunctionCall, "sin");
  return arith::sin(x);
}
inline Real cos(Real x) {
  if (!(fabs(x) <= 2147483648.0L)) [[unlikely]] raise_fault(kIllegalFunctionCall, "cos");
  return arith::cos(x);
}
// The sine and the cosine of one angle, the same values as svc::sin and
// svc::cos, with the angle reduced once for both; the fault is cos's, the
// first of the pair as the plot evaluates them.
inline SineCosine sin_cos(Real x) {
  if (!(fabs(x) <= 2147483648.0L)) [[unlikely]] raise_fault(kIllegalFunctionCall, "cos");
  return arith::sin_cos(x);
}
// The same for a double angle, as the plot stores it; inline, so that the two
// values stay in registers.
[[gnu::always_inline]] inline SineCosine sin_cos(double x) {
  if (!(std::fabs(x) <= 2147483648.0)) [[unlikely]] raise_fault(kIllegalFunctionCall, "cos");
  return arith::sin_cos_of_double(x);
}
// Called once per run: the multi-precision function itself, which takes finite
// arguments; ±∞ gives ±pi/2 rounded, NaN stays NaN.
inline Real atan(Real x) {
  if (arith::isinf(x)) [[unlikely]] return arith::signbit(x) ? -0xc90fdaa22168c235p-63L : 0xc90fdaa22168c235p-63L;
  if (isnan(x)) [[unlikely]] return x;
  return arith::exact_atan(x);
}
[[gnu::always_inline]] inline Real log(Real x) {
  if (!(x > 0)) [[unlikely]] raise_fault(kIllegalFunctionCall, "log");
  return arith::logarithm(x);
}
inline Real sqrt(Real x) {
  if (!(x >= 0)) [[unlikely]] raise_fault(kIllegalFunctionCall, "sqrt");
  return arith::sqrt(x);
}
// Overflow where x·log2(e) reaches 32767.5, 0 where it falls to −32767.5; in
// between, beyond the extended range, +∞ without a fault. log2(e) is taken
// rounded to the 64-bit significand (0xb.8aa3b295c17f0bcp-3), written exactly.
// Inline, as miranth's neurons call it four times an iteration: the argument
// and the value stay in registers. The fast path's domain, |x| <= 11354, lies
// well inside both limits, so they are tested only where it fails.
[[gnu::always_inline]] inline Real exp(Real x) {
  Real value;
  if (arith::exponential_if_fast(x, value)) [[likely]] return value;
  const Real power = x * 0x2e2a8eca5705fc2fp-61L;
  if (power >= 32767.5L) [[unlikely]] raise_fault(kOverflow, "exp");
  if (power <= -32767.5L) [[unlikely]] return 0;
  return arith::exponential_beyond_fast_path(x);
}

// Integer arithmetic wraps without a check.
inline std::int16_t wrap16(std::int32_t v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v)); }
inline std::int32_t add32(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
inline std::int32_t sub32(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}
inline std::int32_t mul32(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
// Truncating division and remainder; the remainder has the dividend's sign.
inline std::int32_t div32(std::int32_t a, std::int32_t b) {
  if (b == 0) [[unlikely]] raise_fault(kDivisionByZero, "divide");
  if (b == -1) return sub32(0, a);
  return a / b;
}
inline std::int32_t rem32(std::int32_t a, std::int32_t b) {
  if (b == 0) [[unlikely]] raise_fault(kDivisionByZero, "remainder");
  if (b == -1) return 0;
  return a % b;
}

}  // namespace svc
