#pragma once
// Hard cases of the correctly rounded functions: arguments whose exact value
// lies nearest a midpoint between two extended values, where an approximation
// must be closest to decide the rounding. For the exact functions' tests and
// the fast paths' (no MPFR needed here).
#include <cstdint>

#include "real.h"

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

// By `arith_find_hard_cases 1024 24 2` (build/arith/): for each function the
// best four Taylor constructions near 0 and 1 (distances 2^-55 to 2^-69 ulp),
// then the best eight of 2^34 consecutive-argument runs over the ranges the
// programs use (sin, cos 2^-3..2^21; exp to 2^14; log all; atan all).
inline constexpr HardCase kHardCases[] = {
    {Function::kSin, false, 0x3fdf, 0xe89768578d13f79fu, -66.4},  // 0xe.89768578d13f79fp-35
    {Function::kSin, false, 0x3fdf, 0xe89768578d13f79eu, -63.5},  // 0xe.89768578d13f79ep-35
    {Function::kSin, false, 0x3fdf, 0xe89768578d13f7a0u, -63.1},  // 0xe.89768578d13f7ap-35
    {Function::kSin, false, 0x3fdf, 0xe89768578d13f79du, -62.4},  // 0xe.89768578d13f79dp-35
    {Function::kSin, false, 0x4009, 0x8d6d04a677ea67b8u, -33.8},  // 0x8.d6d04a677ea67b8p+7
    {Function::kSin, true, 0x3ffe, 0x813673ff7ec4284bu, -33.3},  // -0x8.13673ff7ec4284bp-4
    {Function::kSin, false, 0x4006, 0xe65363d967021537u, -32.9},  // 0xe.65363d967021537p+4
    {Function::kSin, false, 0x4004, 0xe829feaa2ef77f87u, -32.7},  // 0xe.829feaa2ef77f87p+2
    {Function::kSin, false, 0x3ffe, 0xf39d9abedbfada4bu, -32.5},  // 0xf.39d9abedbfada4bp-4
    {Function::kSin, false, 0x3ffe, 0xf9f34596dceae714u, -32.3},  // 0xf.9f34596dceae714p-4
    {Function::kSin, true, 0x4003, 0xec3d4ae2ec47d364u, -32.2},  // -0xe.c3d4ae2ec47d364p+1
    {Function::kSin, false, 0x4001, 0xcd4476564dc0bf7fu, -32.0},  // 0xc.d4476564dc0bf7fp-1
    {Function::kCos, false, 0x3fdf, 0x8000000000000000u, -68.6},  // 0x8p-35
    {Function::kCos, false, 0x3fe0, 0xc000000000000000u, -62.2},  // 0xcp-34
    {Function::kCos, false, 0x3fe1, 0xa000000000000000u, -59.3},  // 0xap-33
    {Function::kCos, false, 0x3fe1, 0xe000000000000000u, -57.4},  // 0xep-33
    {Function::kCos, false, 0x400b, 0xf861b782ced97c4eu, -34.7},  // 0xf.861b782ced97c4ep+9
    {Function::kCos, true, 0x3fff, 0x97cccf1d66b4987cu, -33.8},  // -0x9.7cccf1d66b4987cp-3
    {Function::kCos, false, 0x4003, 0xcd1ca278d7760765u, -33.2},  // 0xc.d1ca278d7760765p+1
    {Function::kCos, false, 0x3ffe, 0xd80bf2ca186e1876u, -32.9},  // 0xd.80bf2ca186e1876p-4
    {Function::kCos, true, 0x4001, 0x99f490a80d69d398u, -32.6},  // -0x9.9f490a80d69d398p-1
    {Function::kCos, false, 0x3fff, 0x881c6c35c689df12u, -32.6},  // 0x8.81c6c35c689df12p-3
    {Function::kCos, true, 0x4008, 0xb83bec6db50b1203u, -32.0},  // -0xb.83bec6db50b1203p+6
    {Function::kCos, false, 0x4008, 0xc2c393246e88d417u, -31.9},  // 0xc.2c393246e88d417p+6
    {Function::kAtan, false, 0x3fdf, 0xb89ba24891f7b2e7u, -65.0},  // 0xb.89ba24891f7b2e7p-35
    {Function::kAtan, false, 0x3fdf, 0xb89ba24891f7b2e8u, -63.3},  // 0xb.89ba24891f7b2e8p-35
    {Function::kAtan, false, 0x3fdf, 0xb89ba24891f7b2e6u, -62.6},  // 0xb.89ba24891f7b2e6p-35
    {Function::kAtan, false, 0x3fdf, 0xb89ba24891f7b2e9u, -62.1},  // 0xb.89ba24891f7b2e9p-35
    {Function::kAtan, true, 0x4010, 0xa5773b6cdf9bae41u, -34.6},  // -0xa.5773b6cdf9bae41p+14
    {Function::kAtan, false, 0x3ffe, 0xb453c0bb412fdc13u, -34.2},  // 0xb.453c0bb412fdc13p-4
    {Function::kAtan, true, 0x4012, 0xeb68ec755b264e92u, -33.6},  // -0xe.b68ec755b264e92p+16
    {Function::kAtan, false, 0x3ff8, 0x92606271214b27c7u, -32.7},  // 0x9.2606271214b27c7p-10
    {Function::kAtan, true, 0x400c, 0xadd9d8b5c8e973e7u, -32.3},  // -0xa.dd9d8b5c8e973e7p+10
    {Function::kAtan, true, 0x4011, 0x9e91dff951dfd889u, -32.1},  // -0x9.e91dff951dfd889p+15
    {Function::kAtan, false, 0x3ffb, 0x8bc0b6d6552e839fu, -31.6},  // 0x8.bc0b6d6552e839fp-7
    {Function::kAtan, false, 0x3ff1, 0xe7b7fc085a3c7ad0u, -31.5},  // 0xe.7b7fc085a3c7adp-17
    {Function::kLog, false, 0x3ffe, 0xfffffffffffffffeu, -64.6},  // 0xf.ffffffffffffffep-4
    {Function::kLog, false, 0x3fff, 0x8000000000000006u, -58.8},  // 0x8.000000000000006p-3
    {Function::kLog, false, 0x3ffe, 0xfffffffffffffff4u, -58.8},  // 0xf.ffffffffffffff4p-4
    {Function::kLog, false, 0x3ffe, 0xffffffffffffffd8u, -55.6},  // 0xf.fffffffffffffd8p-4
    {Function::kLog, false, 0x6987, 0xe5e820560d486c72u, -35.6},  // 0xe.5e820560d486c72p+10629
    {Function::kLog, false, 0x62ef, 0xc8e78c93d4ad7120u, -35.2},  // 0xc.8e78c93d4ad712p+8941
    {Function::kLog, false, 0x3fff, 0xe0aba39bb0948bc7u, -35.2},  // 0xe.0aba39bb0948bc7p-3
    {Function::kLog, false, 0x6678, 0xb258221a8ac48be0u, -34.6},  // 0xb.258221a8ac48bep+9846
    {Function::kLog, false, 0x3fff, 0xdd2e56936de3198au, -33.9},  // 0xd.d2e56936de3198ap-3
    {Function::kLog, false, 0x3fff, 0xda467cfd853dcf10u, -33.6},  // 0xd.a467cfd853dcf1p-3
    {Function::kLog, false, 0x3ffe, 0x92dbd35549d8c56bu, -33.4},  // 0x9.2dbd35549d8c56bp-4
    {Function::kLog, false, 0x67bb, 0xde740cab7079ba3bu, -33.4},  // 0xd.e740cab7079ba3bp+10169
    {Function::kExp, true, 0x3fbe, 0x8000000000000000u, -67.0},  // -0x8p-68
    {Function::kExp, false, 0x3fbf, 0x8000000000000000u, -66.0},  // 0x8p-67
    {Function::kExp, true, 0x3fbf, 0xc000000000000000u, -63.8},  // -0xcp-67
    {Function::kExp, false, 0x3fc0, 0xc000000000000000u, -62.8},  // 0xcp-66
    {Function::kExp, true, 0x4003, 0xc0ddd7284d655f41u, -35.2},  // -0xc.0ddd7284d655f41p+1
    {Function::kExp, false, 0x3ff5, 0xadd4c55d777eb501u, -34.4},  // 0xa.dd4c55d777eb501p-13
    {Function::kExp, false, 0x3ffd, 0xcb460293aba1105du, -33.6},  // 0xc.b460293aba1105dp-5
    {Function::kExp, true, 0x4008, 0xa277511a724028cau, -33.5},  // -0xa.277511a724028cap+6
    {Function::kExp, false, 0x4006, 0xf6cd4b3ba64f6de1u, -33.5},  // 0xf.6cd4b3ba64f6de1p+4
    {Function::kExp, false, 0x400a, 0xfb31a11675c24674u, -33.3},  // 0xf.b31a11675c24674p+8
    {Function::kExp, true, 0x4006, 0xf9fa4810f25c5c7eu, -32.8},  // -0xf.9fa4810f25c5c7ep+4
    {Function::kExp, false, 0x3ff4, 0xd1c75a5d8e34decau, -32.8},  // 0xd.1c75a5d8e34decap-14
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

// By `python3 arith/tools/closest_to_half_pi.py 12` (all exponents) and
// `... 6 31` (|x| < 2^31).
inline constexpr NearHalfPiMultiple kNearHalfPiMultiples[] = {
    {false, 0x6961, 0xf28ab66522546ee1u, -76.2},
    {false, 0x6962, 0xf28ab66522546ee1u, -75.2},
    {false, 0x45e1, 0xea338cba57f34d10u, -74.9},
    {false, 0x7169, 0x907d1087672f7a65u, -74.7},
    {false, 0x6128, 0xd636c643eb75d585u, -74.7},
    {false, 0x613b, 0x8ecde8de1fbd5b06u, -74.4},
    {false, 0x6963, 0xf28ab66522546ee1u, -74.2},
    {false, 0x715c, 0xb204c34cddbdcf2cu, -74.2},
    {false, 0x472d, 0xe1eadbb392d89120u, -74.0},
    {false, 0x5bdc, 0xec616db0e2e339b9u, -74.0},
    {false, 0x603c, 0xe3695bef03f8f5afu, -73.9},
    {false, 0x45e2, 0xea338cba57f34d10u, -73.9},
    {false, 0x4008, 0x8cfa9dccae6cf42cu, -67.9},
    {false, 0x401c, 0x9a09018f04f2c2d4u, -66.9},
    {false, 0x4009, 0x8cfa9dccae6cf42cu, -66.9},
    {false, 0x4010, 0xb0171b0e337b83eau, -66.7},
    {false, 0x4014, 0xc84d32b0ce81b9f1u, -66.5},
    {false, 0x4001, 0xfb53d14aa9c2f2c2u, -66.3},
};

}  // namespace arith::test
