// Helpers of the SoftExtended tests: values by their fields, their text, and
// on x86 the hardware's long double as the reference.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

#include "arith/soft_extended.h"

namespace arith::test {

// A value by its sign-and-exponent field and significand, as the x87 lays them out.
constexpr ExtendedBits bits(std::uint16_t sign_exponent, std::uint64_t significand) {
  return {significand, sign_exponent};
}
constexpr SoftExtended soft(ExtendedBits b) { return SoftExtended::from_fields(b); }
constexpr bool same(ExtendedBits a, ExtendedBits b) {
  return a.significand == b.significand && a.sign_exponent == b.sign_exponent;
}

inline std::string text(ExtendedBits b) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04x:%016llx", b.sign_exponent,
                static_cast<unsigned long long>(b.significand));
  return buffer;
}
inline std::string text(SoftExtended x) { return text(x.fields()); }

#if defined(__x86_64__) || defined(__i386__)
#define SOFT_EXTENDED_HARDWARE_REFERENCE 1

struct HardwareBytes {
  std::uint64_t significand;
  std::uint16_t sign_exponent;
  unsigned char padding[sizeof(long double) - 10];
};
inline long double hardware(ExtendedBits b) {
  return std::bit_cast<long double>(HardwareBytes{b.significand, b.sign_exponent, {}});
}
inline ExtendedBits fields_of(long double x) {
  const HardwareBytes b = std::bit_cast<HardwareBytes>(x);
  return {b.significand, b.sign_exponent};
}

// The x87's own results. noipa keeps the compiler from folding them with
// constant operands, which it would evaluate by its own rules, not the unit's.
[[gnu::noipa]] inline long double hw_add(long double a, long double b) { return a + b; }
[[gnu::noipa]] inline long double hw_sub(long double a, long double b) { return a - b; }
[[gnu::noipa]] inline long double hw_mul(long double a, long double b) { return a * b; }
[[gnu::noipa]] inline long double hw_div(long double a, long double b) { return a / b; }
[[gnu::noipa]] inline long double hw_sqrt(long double a) { return __builtin_sqrtl(a); }
[[gnu::noipa]] inline long double hw_rint(long double a) { return __builtin_rintl(a); }
[[gnu::noipa]] inline long double hw_scale(long double a, int n) { return __builtin_scalbnl(a, n); }
[[gnu::noipa]] inline double hw_to_double(long double a) { return static_cast<double>(a); }
[[gnu::noipa]] inline float hw_to_float(long double a) { return static_cast<float>(a); }
[[gnu::noipa]] inline long double hw_from_double(double a) { return a; }
[[gnu::noipa]] inline long double hw_from_float(float a) { return a; }
[[gnu::noipa]] inline std::int64_t hw_to_int64(long double a) { return static_cast<std::int64_t>(a); }
[[gnu::noipa]] inline std::int32_t hw_to_int32(long double a) { return static_cast<std::int32_t>(a); }
[[gnu::noipa]] inline std::uint64_t hw_to_uint64(long double a) { return static_cast<std::uint64_t>(a); }
// The six comparisons as bits 0-5: < <= > >= == !=.
[[gnu::noipa]] inline unsigned hw_compare(long double a, long double b) {
  return (a < b) | (a <= b) << 1 | (a > b) << 2 | (a >= b) << 3 | (a == b) << 4 | (a != b) << 5;
}
#endif

inline unsigned soft_compare(SoftExtended a, SoftExtended b) {
  return (a < b) | (a <= b) << 1 | (a > b) << 2 | (a >= b) << 3 | (a == b) << 4 | (a != b) << 5;
}

}  // namespace arith::test
