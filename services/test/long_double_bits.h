// The bits of x87 long doubles, for the tests that compare our fast paths with
// the library's functions bit for bit.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace svc::test {

using Real = long double;

// The long double with this sign, biased exponent and 64-bit significand.
inline Real make_real(bool negative, std::uint16_t exponent, std::uint64_t significand) {
  unsigned char bytes[sizeof(Real)] = {};
  const std::uint16_t sign_exponent = static_cast<std::uint16_t>((negative ? 0x8000 : 0) | exponent);
  std::memcpy(bytes, &significand, 8);
  std::memcpy(bytes + 8, &sign_exponent, 2);
  Real x;
  std::memcpy(&x, bytes, sizeof x);
  return x;
}

// The same 80 bits (the rest of the 16 bytes is padding); any NaN matches any.
inline bool same_bits(Real a, Real b) {
  return std::memcmp(&a, &b, 10) == 0 || (std::isnan(a) && std::isnan(b));
}

inline std::string hex(Real x) {
  char text[64];
  std::snprintf(text, sizeof text, "%La", x);
  return text;
}

}  // namespace svc::test
