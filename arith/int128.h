#pragma once
// 128-bit integers: whether this build uses them, and the one 64 × 64 → 128
// product of arith, with them or in four 32-bit products.
//
// ARITH_INT128 is set where the compiler has them (64-bit machines), unless
// the build asks for the portable paths (ATTRACTORS_NO_INT128), so that those
// run and are tested on an amd64 machine too.
#include <cstdint>

#if defined(__SIZEOF_INT128__) && !defined(ATTRACTORS_NO_INT128)
#define ARITH_INT128 1
#endif
// Whether their products and quotients are instructions. WebAssembly has the
// type but no such instructions: every product is a call that forms all 128
// bits of a 128 × 128 product through memory, every quotient a call to a
// general 128-bit division, both slower than the 64-bit paths written here.
#if defined(ARITH_INT128) && !defined(__wasm__)
#define ARITH_INT128_NATIVE 1
#endif

namespace arith {

// a·b = hi·2^64 + lo.
constexpr void multiply_wide(std::uint64_t a, std::uint64_t b, std::uint64_t& hi, std::uint64_t& lo) {
#ifdef ARITH_INT128_NATIVE
  const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
  hi = static_cast<std::uint64_t>(p >> 64);
  lo = static_cast<std::uint64_t>(p);
#else
  const std::uint64_t a0 = a & 0xFFFFFFFFu, a1 = a >> 32, b0 = b & 0xFFFFFFFFu, b1 = b >> 32;
  const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  // The sum of the products' parts at 2^32: below 3·2^32, it carries into hi.
  const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFu) + (p10 & 0xFFFFFFFFu);
  lo = (middle << 32) | (p00 & 0xFFFFFFFFu);
  hi = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
#endif
}

}  // namespace arith
