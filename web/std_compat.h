#pragma once
// What the C++ library of Debian 12's emscripten (3.1.6, libc++ of LLVM 14)
// lacks of C++20 and the project uses; the web build includes it before every
// source. Newer ones have all of it, and this adds nothing there.
#include <bit>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
