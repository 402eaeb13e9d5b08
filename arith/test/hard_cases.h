#pragma once
// Hard cases of the correctly rounded functions: arguments whose exact value
// lies nearest a midpoint between two extended values, where an approximation
// must be closest to decide the rounding. For the exact functions' tests and
// the fast paths' (no MPFR needed here).
#include <cstdint>

#include "arith/real.h"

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

// By `build/arith/arith_find_hard_cases 1024 24 2` (8 minutes): for each
// function the best four Taylor constructions near 0 and 1 (2^-55 to 2^-69
// ulp), then the best eight of runs of consecutive arguments over the ranges
// the programs use (2^-31 to 2^-38 ulp; 2^33 to 2^34 arguments per range: sin
// and cos 2^-3..2^31, exp to 2^14, log and atan all).
inline constexpr HardCase kHardCases[] = {
    {Function::kSin, false, 0x3fdf, 0xe89768578d13f79fu, -66.4},  // 0xe.89768578d13f79fp-35
    {Function::kSin, false, 0x3fdf, 0xe89768578d13f79eu, -63.5},  // 0xe.89768578d13f79ep-35
    {Function::kSin, false, 0x3fdf, 0xe89768578d13f7a0u, -63.1},  // 0xe.89768578d13f7ap-35
    {Function::kSin, false, 0x3fdf, 0xe89768578d13f79du, -62.4},  // 0xe.89768578d13f79dp-35
    {Function::kSin, false, 0x4009, 0x8d6d04a677ea67b8u, -33.8},  // 0x8.d6d04a677ea67b8p+7
    {Function::kSin, false, 0x4019, 0x8ce6ea3b1b3fc92fu, -33.3},  // 0x8.ce6ea3b1b3fc92fp+23
    {Function::kSin, true, 0x3ffe, 0x813673ff7ec4284bu, -33.3},  // -0x8.13673ff7ec4284bp-4
    {Function::kSin, false, 0x4014, 0xc56f7d4a50703191u, -33.2},  // 0xc.56f7d4a50703191p+18
    {Function::kSin, false, 0x4006, 0xe65363d967021537u, -32.9},  // 0xe.65363d967021537p+4
    {Function::kSin, false, 0x4004, 0xe829feaa2ef77f87u, -32.7},  // 0xe.829feaa2ef77f87p+2
    {Function::kSin, false, 0x3ffe, 0xf39d9abedbfada4bu, -32.5},  // 0xf.39d9abedbfada4bp-4
    {Function::kSin, true, 0x401c, 0xd5a1fe12dc436a53u, -32.5},  // -0xd.5a1fe12dc436a53p+26
    {Function::kCos, false, 0x3fdf, 0x8000000000000000u, -68.6},  // 0x8p-35
    {Function::kCos, false, 0x3fe0, 0xc000000000000000u, -62.2},  // 0xcp-34
    {Function::kCos, false, 0x3fe1, 0xa000000000000000u, -59.3},  // 0xap-33
    {Function::kCos, false, 0x3fe1, 0xe000000000000000u, -57.4},  // 0xep-33
    {Function::kCos, false, 0x4018, 0xdae450ec0906a069u, -34.8},  // 0xd.ae450ec0906a069p+22
    {Function::kCos, false, 0x400b, 0xf861b782ced97c4eu, -34.7},  // 0xf.861b782ced97c4ep+9
    {Function::kCos, true, 0x3fff, 0x97cccf1d66b4987cu, -33.8},  // -0x9.7cccf1d66b4987cp-3
    {Function::kCos, true, 0x4017, 0xd2021d21d78423b4u, -33.6},  // -0xd.2021d21d78423b4p+21
    {Function::kCos, false, 0x4003, 0xcd1ca278d7760765u, -33.2},  // 0xc.d1ca278d7760765p+1
    {Function::kCos, false, 0x3ffe, 0xd80bf2ca186e1876u, -32.9},  // 0xd.80bf2ca186e1876p-4
    {Function::kCos, true, 0x4001, 0x99f490a80d69d398u, -32.6},  // -0x9.9f490a80d69d398p-1
    {Function::kCos, false, 0x3fff, 0x881c6c35c689df12u, -32.6},  // 0x8.81c6c35c689df12p-3
    {Function::kAtan, false, 0x3fdf, 0xb89ba24891f7b2e7u, -65.0},  // 0xb.89ba24891f7b2e7p-35
    {Function::kAtan, false, 0x3fdf, 0xb89ba24891f7b2e8u, -63.3},  // 0xb.89ba24891f7b2e8p-35
    {Function::kAtan, false, 0x3fdf, 0xb89ba24891f7b2e6u, -62.6},  // 0xb.89ba24891f7b2e6p-35
    {Function::kAtan, false, 0x3fdf, 0xb89ba24891f7b2e9u, -62.1},  // 0xb.89ba24891f7b2e9p-35
    {Function::kAtan, false, 0x4004, 0x8f74c5c4d53e7d99u, -37.5},  // 0x8.f74c5c4d53e7d99p+2
    {Function::kAtan, false, 0x3ff9, 0x9e1d830163bbbff3u, -35.3},  // 0x9.e1d830163bbbff3p-9
    {Function::kAtan, false, 0x4013, 0xe9a4285f1a83b31au, -32.8},  // 0xe.9a4285f1a83b31ap+17
    {Function::kAtan, false, 0x3ff6, 0x92faec449426f875u, -32.5},  // 0x9.2faec449426f875p-12
    {Function::kAtan, false, 0x4005, 0x8f03659d124f618fu, -32.5},  // 0x8.f03659d124f618fp+3
    {Function::kAtan, true, 0x400c, 0xd0edb03ac64407c9u, -31.6},  // -0xd.0edb03ac64407c9p+10
    {Function::kAtan, false, 0x3ff1, 0xa68c91cd59307cc8u, -31.4},  // 0xa.68c91cd59307cc8p-17
    {Function::kAtan, true, 0x4001, 0xdb7414d3506124fcu, -31.4},  // -0xd.b7414d3506124fcp-1
    {Function::kLog, false, 0x3ffe, 0xfffffffffffffffeu, -64.6},  // 0xf.ffffffffffffffep-4
    {Function::kLog, false, 0x3ffe, 0xfffffffffffffff4u, -58.8},  // 0xf.ffffffffffffff4p-4
    {Function::kLog, false, 0x3fff, 0x8000000000000006u, -58.8},  // 0x8.000000000000006p-3
    {Function::kLog, false, 0x3fff, 0x8000000000000014u, -55.6},  // 0x8.000000000000014p-3
    {Function::kLog, false, 0x04f6, 0xdc50fdb3d268800bu, -34.8},  // 0xd.c50fdb3d268800bp-15116
    {Function::kLog, false, 0x7cb0, 0xe6787d9f761b6bcbu, -34.4},  // 0xe.6787d9f761b6bcbp+15534
    {Function::kLog, false, 0x3ffe, 0xde48b6f5f9890247u, -34.2},  // 0xd.e48b6f5f9890247p-4
    {Function::kLog, false, 0x3ffe, 0x9aeec323d9e97d9cu, -33.7},  // 0x9.aeec323d9e97d9cp-4
    {Function::kLog, false, 0x3fff, 0x96ec9634fb35f9a8u, -33.7},  // 0x9.6ec9634fb35f9a8p-3
    {Function::kLog, false, 0x3ffe, 0x9b2408f8ed3e6687u, -33.2},  // 0x9.b2408f8ed3e6687p-4
    {Function::kLog, false, 0x273b, 0x8fe0c1dba37b5548u, -33.2},  // 0x8.fe0c1dba37b5548p-6343
    {Function::kLog, false, 0x3ffe, 0xc25ea8b59b1baadcu, -33.0},  // 0xc.25ea8b59b1baadcp-4
    {Function::kExp, true, 0x3fbe, 0x8000000000000000u, -67.0},  // -0x8p-68
    {Function::kExp, false, 0x3fbf, 0x8000000000000000u, -66.0},  // 0x8p-67
    {Function::kExp, true, 0x3fbf, 0xc000000000000000u, -63.8},  // -0xcp-67
    {Function::kExp, false, 0x3fc0, 0xc000000000000000u, -62.8},  // 0xcp-66
    {Function::kExp, false, 0x3ff1, 0x8108e009e874b945u, -36.2},  // 0x8.108e009e874b945p-17
    {Function::kExp, true, 0x3ff6, 0xb198eab319b4a535u, -36.1},  // -0xb.198eab319b4a535p-12
    {Function::kExp, false, 0x400a, 0xec73838f2a3446a5u, -34.0},  // 0xe.c73838f2a3446a5p+8
    {Function::kExp, false, 0x4006, 0xe16d6c7b93d4d60du, -33.7},  // 0xe.16d6c7b93d4d60dp+4
    {Function::kExp, false, 0x4009, 0xbc6255f856e8f144u, -33.6},  // 0xb.c6255f856e8f144p+7
    {Function::kExp, true, 0x3ff3, 0xb6d163df83ab251fu, -33.3},  // -0xb.6d163df83ab251fp-15
    {Function::kExp, true, 0x400a, 0xd54ffad26190f408u, -33.1},  // -0xd.54ffad26190f408p+8
    {Function::kExp, true, 0x4006, 0xe602c4a0fb27b405u, -32.6},  // -0xe.602c4a0fb27b405p+4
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
