#pragma once
// Sine and cosine of one angle with one shared reduction, bit for bit the
// values of the C library's sinl and cosl.
//
// Beyond pi/4 the GNU C Library (2.36, ldbl-96 on x86-64) computes both as
//   n, y0 + y1 = x reduced modulo pi/2 (__ieee754_rem_pio2l, by the general
//                multi-precision __kernel_rem_pio2 on doubles),
//   then, by n mod 4, +-__kernel_sinl(y0, y1, 1) or +-__kernel_cosl(y0, y1).
// This file repeats those operations, with the same values at every step,
// for pi/4 < |x| < 2^32, where the library's cost is in the general method's
// loops and calls, and both values share one reduction and one pass through
// the common part of the two kernels. Where the library would fetch more
// digits of 2/pi and compute again (within about |x|·2^-47 of a multiple of
// pi/2), this path declines and the library is called. Every step that is not
// the library's own operation on the same operands is an exact equivalent,
// stated where it is made: whole-number double arithmetic done in integers,
// additions of 0 left out, constants loaded as exact sums of two doubles, an
// index found by comparisons instead of a rounding, selections instead of
// branches.
//
// Sources: glibc sysdeps/ieee754/dbl-64/k_rem_pio2.c, which carries this notice:
//   Copyright (C) 1993 by Sun Microsystems, Inc. All rights reserved.
//   Developed at SunPro, a Sun Microsystems, Inc. business.
//   Permission to use, copy, modify, and distribute this
//   software is freely granted, provided that this notice
//   is preserved.
// and sysdeps/ieee754/ldbl-96/{e_rem_pio2l.c, k_sinl.c, k_cosl.c,
// t_sincosl.c, s_sincosl.c}, Copyright (C) 1999-2022 Free Software
// Foundation, Inc., part of the GNU C Library, which is free software under
// the GNU Lesser General Public License, version 2.1 or later.
//
// services/test/sine_cosine_test.cpp checks this path against std::sin and
// std::cos at its edges and over millions of angles: a glibc whose functions
// differ from these fails it.
//
// Everything is inline, so that the plot keeps the two values in registers.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace svc {

struct SineCosine {
  long double sin;
  long double cos;
};

namespace sine_cosine_detail {

// ---- The polynomial kernels on [-pi/4, pi/4] (k_sinl.c, k_cosl.c) ----

// Coefficients under the library's names: on |l| <= 1/256 (SCOS, SSIN), on
// |x| < 0.1484375 (SIN, COS).
inline constexpr long double kONE = 1.00000000000000000000000000000000000E+00L;
inline constexpr long double kSCOS1 = -5.00000000000000000000000000000000000E-01L;
inline constexpr long double kSCOS2 = 4.16666666666666666666666666556146073E-02L;
inline constexpr long double kSCOS3 = -1.38888888888888888888309442601939728E-03L;
inline constexpr long double kSCOS4 = 2.48015873015862382987049502531095061E-05L;
inline constexpr long double kSCOS5 = -2.75573112601362126593516899592158083E-07L;
inline constexpr long double kSSIN1 = -1.66666666666666666666666666666666659E-01L;
inline constexpr long double kSSIN2 = 8.33333333333333333333333333146298442E-03L;
inline constexpr long double kSSIN3 = -1.98412698412698412697726277416810661E-04L;
inline constexpr long double kSSIN4 = 2.75573192239848624174178393552189149E-06L;
inline constexpr long double kSSIN5 = -2.50521016467996193495359189395805639E-08L;
inline constexpr long double kSIN1 = -1.66666666666666666666666666666666538e-01L;
inline constexpr long double kSIN2 = 8.33333333333333333333333333307532934e-03L;
inline constexpr long double kSIN3 = -1.98412698412698412698412534478712057e-04L;
inline constexpr long double kSIN4 = 2.75573192239858906520896496653095890e-06L;
inline constexpr long double kSIN5 = -2.50521083854417116999224301266655662e-08L;
inline constexpr long double kSIN6 = 1.60590438367608957516841576404938118e-10L;
inline constexpr long double kSIN7 = -7.64716343504264506714019494041582610e-13L;
inline constexpr long double kSIN8 = 2.81068754939739570236322404393398135e-15L;
inline constexpr long double kCOS1 = -4.99999999999999999999999999999999759E-01L;
inline constexpr long double kCOS2 = 4.16666666666666666666666666651287795E-02L;
inline constexpr long double kCOS3 = -1.38888888888888888888888742314300284E-03L;
inline constexpr long double kCOS4 = 2.48015873015873015867694002851118210E-05L;
inline constexpr long double kCOS5 = -2.75573192239858811636614709689300351E-07L;
inline constexpr long double kCOS6 = 2.08767569877762248667431926878073669E-09L;
inline constexpr long double kCOS7 = -1.14707451049343817400420280514614892E-11L;
inline constexpr long double kCOS8 = 4.77810092804389587579843296923533297E-14L;

// For x = 0.1484375 + i/128, i = 0 … 82: cos(x) high and low, sin(x) high and low.
inline constexpr int kCosHi = 0, kCosLo = 1, kSinHi = 2, kSinLo = 3;
inline constexpr long double kSinCosTable[] = {
  /* x = 0.1484375 + 0/128.  */
  0xf.d2f5320e1b7902100p-4L,
  -0x6.4b225d06708635580p-68L,
  0x2.5dc50bc95711d0d80p-4L,
  0x1.787d108fd438cf5a0p-68L,
  /* x = 0.1484375 + 1/128.  */
  0xf.ce1a053e621438b00p-4L,
  0x6.d60c76e8c45bf0a80p-68L,
  0x2.7d66258bacd96a400p-4L,
  -0x1.4cca4c9a3782a6bc0p-68L,
  /* x = 0.1484375 + 2/128.  */
  0xf.c8ffa01ba68074100p-4L,
  0x7.e05962b0d9fdf2000p-68L,
  0x2.9cfd49b8be4f66540p-4L,
  -0x1.89354fe340fbd96c0p-68L,
  /* x = 0.1484375 + 3/128.  */
  0xf.c3a6170f767ac7300p-4L,
  0x5.d63d99a9d439e1d80p-68L,
  0x2.bc89f9f424de54840p-4L,
  0x1.de7ce03b2514952c0p-68L,
  /* x = 0.1484375 + 4/128.  */
  0xf.be0d7f7fef11e7100p-4L,
  -0x5.5bc47540b095ba800p-68L,
  0x2.dc0bb80b49a97ffc0p-4L,
  -0xc.b1722e07246208500p-72L,
  /* x = 0.1484375 + 5/128.  */
  0xf.b835efcf670dd2d00p-4L,
  -0x1.90186db968115ec20p-68L,
  0x2.fb8205f75e56a2b40p-4L,
  0x1.6a1c4792f85625880p-68L,
  /* x = 0.1484375 + 6/128.  */
  0xf.b21f7f5c156696b00p-4L,
  0xa.c1fe28ac5fd766700p-76L,
  0x3.1aec65df552876f80p-4L,
  0x2.ece9a235671324700p-72L,
  /* x = 0.1484375 + 7/128.  */
  0xf.abca467fb3cb8f200p-4L,
  -0x2.f960fe2715cc521c0p-68L,
  0x3.3a4a5a19d86246700p-4L,
  0x1.0f602c44df4fa5140p-68L,
  /* x = 0.1484375 + 8/128.  */
  0xf.a5365e8f1d3ca2800p-4L,
  -0x4.1e24a289519b26800p-68L,
  0x3.599b652f40ec999c0p-4L,
  0x1.f12a0a4c8561de160p-68L,
  /* x = 0.1484375 + 9/128.  */
  0xf.9e63e1d9e8b6f6f00p-4L,
  0x2.e296bae5b5ed9c100p-68L,
  0x3.78df09db8c332ce00p-4L,
  0xd.2b53d865582e45200p-72L,
  /* x = 0.1484375 + 10/128.  */
  0xf.9752eba9fff6b9900p-4L,
  -0x7.bd415254fab56cd00p-68L,
  0x3.9814cb10513453cc0p-4L,
  -0x6.84de43e3595cc8500p-72L,
  /* x = 0.1484375 + 11/128.  */
  0xf.90039843324f9b900p-4L,
  0x4.0416c1984b6cbed00p-68L,
  0x3.b73c2bf6b4b9f6680p-4L,
  0xe.f9499c81f0d965100p-72L,
  /* x = 0.1484375 + 12/128.  */
  0xf.887604e2c39dbb200p-4L,
  0xe.4ec5825059a78a000p-72L,
  0x3.d654aff15cb457a00p-4L,
  0xf.ca854698aba330400p-72L,
  /* x = 0.1484375 + 13/128.  */
  0xf.80aa4fbef750ba800p-4L,
  -0x7.c2cc346a06b075c00p-68L,
  0x3.f55dda9e62aed7500p-4L,
  0x1.3bd7b8e6a3d1635e0p-68L,
  /* x = 0.1484375 + 14/128.  */
  0xf.78a098069792dab00p-4L,
  -0x4.3611bda6e483a5980p-68L,
  0x4.14572fd94556e6480p-4L,
  -0xc.29dfd8ec7722b8400p-72L,
  /* x = 0.1484375 + 15/128.  */
  0xf.7058fde0788dfc800p-4L,
  0x5.b8fe88789e4f42500p-72L,
  0x4.334033bcd90d66080p-4L,
  -0x3.0a0c93e2b47bbae40p-68L,
  /* x = 0.1484375 + 16/128.  */
  0xf.67d3a26af7d07aa00p-4L,
  0x4.bd6d42af8c0068000p-68L,
  0x4.52186aa5377ab2080p-4L,
  0x3.bf2524f52e3a06a80p-68L,
  /* x = 0.1484375 + 17/128.  */
  0xf.5f10a7bb77d3dfa00p-4L,
  0xc.1da8b578427832800p-72L,
  0x4.70df5931ae1d94600p-4L,
  0x7.6fe0dcff47fe31b80p-72L,
  /* x = 0.1484375 + 18/128.  */
  0xf.561030ddd7a789600p-4L,
  0xe.a9f4a32c652155500p-72L,
  0x4.8f948446abcd6b100p-4L,
  -0x8.0334eff185e4d9100p-72L,
  /* x = 0.1484375 + 19/128.  */
  0xf.4cd261d3e6c15bb00p-4L,
  0x3.69c8758630d2ac000p-68L,
  0x4.ae37710fad27c8a80p-4L,
  0x2.9c4cf96c03519b9c0p-68L,
  /* x = 0.1484375 + 20/128.  */
  0xf.43575f94d4f6b2700p-4L,
  0x2.f5fb76b14d2a64ac0p-68L,
  0x4.ccc7a50127e1de100p-4L,
  -0x3.494bf3cfd39ae0840p-68L,
  /* x = 0.1484375 + 21/128.  */
  0xf.399f500c9e9fd3800p-4L,
  -0x5.166a8d9c254778900p-68L,
  0x4.eb44a5da74f600200p-4L,
  0x7.aaa090f0734e28880p-72L,
  /* x = 0.1484375 + 22/128.  */
  0xf.2faa5a1b74e82fd00p-4L,
  0x6.1fa05f9177380e900p-68L,
  0x5.09adf9a7b9a5a0f80p-4L,
  -0x1.c75705c59f5e66be0p-68L,
  /* x = 0.1484375 + 23/128.  */
  0xf.2578a595224dd2e00p-4L,
  0x6.bfa2eb2f99cc67500p-68L,
  0x5.280326c3cf4818200p-4L,
  0x3.ba6bb08eac82c2080p-68L,
  /* x = 0.1484375 + 24/128.  */
  0xf.1b0a5b406b526d900p-4L,
  -0x7.93aa0152372f23380p-68L,
  0x5.4643b3da29de9b380p-4L,
  -0x2.8eaa110f0ccd04c00p-68L,
  /* x = 0.1484375 + 25/128.  */
  0xf.105fa4d66b607a600p-4L,
  0x7.d44e0427252044380p-68L,
  0x5.646f27e8bd65cbe00p-4L,
  0x3.a5d61ff0657229100p-68L,
  /* x = 0.1484375 + 26/128.  */
  0xf.0578ad01ede708000p-4L,
  -0x5.c63f6239467b50100p-68L,
  0x5.82850a41e1dd46c80p-4L,
  -0x9.fd15dbb3244403200p-76L,
  /* x = 0.1484375 + 27/128.  */
  0xe.fa559f5ec3aec3a00p-4L,
  0x4.eb03319278a2d4200p-68L,
  0x5.a084e28e35fda2780p-4L,
  -0x9.202444aace28b3100p-72L,
  /* x = 0.1484375 + 28/128.  */
  0xe.eef6a879146af0c00p-4L,
  -0x6.46a15d15f53f2c200p-72L,
  0x5.be6e38ce809554280p-4L,
  0x3.c14ee9da0d3648400p-68L,
  /* x = 0.1484375 + 29/128.  */
  0xe.e35bf5ccac8905300p-4L,
  -0x3.26e2248cb2c5b81c0p-68L,
  0x5.dc40955d9084f4880p-4L,
  0x2.94675a2498de5d840p-68L,
  /* x = 0.1484375 + 30/128.  */
  0xe.d785b5c44741b4500p-4L,
  -0x6.c3a943462cc75eb00p-68L,
  0x5.f9fb80f21b5364a00p-4L,
  -0x3.bcdabf5af1dd3ad00p-68L,
  /* x = 0.1484375 + 31/128.  */
  0xe.cb7417b8d4ee3ff00p-4L,
  -0x3.c8545bf8c55b70e00p-68L,
  0x6.179e84a09a5258a80p-4L,
  -0x3.f164a0531fc1ada00p-68L,
  /* x = 0.1484375 + 32/128.  */
  0xe.bf274bf0bda4f6200p-4L,
  0x4.47e56a09362679900p-68L,
  0x6.352929dd264bd4480p-4L,
  0x2.02ea766325d8aa8c0p-68L,
  /* x = 0.1484375 + 33/128.  */
  0xe.b29f839f201fd1400p-4L,
  -0x4.6c8697d86e9587100p-68L,
  0x6.529afa7d51b129600p-4L,
  0x3.1ec197c0a840a11c0p-68L,
  /* x = 0.1484375 + 34/128.  */
  0xe.a5dcf0e30cf03e700p-4L,
  -0x6.8910f4e13d9aea080p-68L,
  0x6.6ff380ba014410a00p-4L,
  -0x1.c65cdf4f5c05a02a0p-68L,
  /* x = 0.1484375 + 35/128.  */
  0xe.98dfc6c6be031e600p-4L,
  0xd.d3089cbdd18a75b00p-72L,
  0x6.8d324731433279700p-4L,
  0x3.bc712bcc4ccddc480p-68L,
  /* x = 0.1484375 + 36/128.  */
  0xe.8ba8393eca7821b00p-4L,
  -0x5.a9c27cb6e49efee80p-68L,
  0x6.aa56d8e8249db4e80p-4L,
  0x3.60a761fe3f9e559c0p-68L,
  /* x = 0.1484375 + 37/128.  */
  0xe.7e367d2956cfb1700p-4L,
  -0x4.955ee1abe632ffa80p-68L,
  0x6.c760c14c8585a5200p-4L,
  -0x2.42cb99f5193ad5380p-68L,
  /* x = 0.1484375 + 38/128.  */
  0xe.708ac84d4172a3e00p-4L,
  0x2.737662213429e1400p-68L,
  0x6.e44f8c36eb10a1c80p-4L,
  -0xa.d2f6c3ff0b2b84600p-72L,
  /* x = 0.1484375 + 39/128.  */
  0xe.62a551594b970a700p-4L,
  0x7.0b15d41d4c0e48400p-68L,
  0x7.0122c5ec5028c8d00p-4L,
  -0xc.c540b02cbf333c800p-76L,
  /* x = 0.1484375 + 40/128.  */
  0xe.54864fe33e8575d00p-4L,
  -0x5.40a42f1a30e4e5780p-68L,
  0x7.1dd9fb1ff46778500p-4L,
  0x3.acb970a9f6729c700p-68L,
  /* x = 0.1484375 + 41/128.  */
  0xe.462dfc670d421ab00p-4L,
  0x3.d1a15901228f146c0p-68L,
  0x7.3a74b8f52947b6800p-4L,
  0x1.baf6928eb3fb02180p-68L,
  /* x = 0.1484375 + 42/128.  */
  0xe.379c9045f29d51800p-4L,
  -0x3.b7f755b683dfa84c0p-68L,
  0x7.56f28d011d9852880p-4L,
  0x2.44a75fc29c779bd80p-68L,
  /* x = 0.1484375 + 43/128.  */
  0xe.28d245c58baef7200p-4L,
  0x2.25e232abc003c4380p-68L,
  0x7.7353054ca72690d80p-4L,
  -0x3.391e8e0266194c600p-68L,
  /* x = 0.1484375 + 44/128.  */
  0xe.19cf580eeec046b00p-4L,
  -0x5.ebdd058b7f8131080p-68L,
  0x7.8f95b0560a9a3bd80p-4L,
  -0x1.2084267e23c739ee0p-68L,
  /* x = 0.1484375 + 45/128.  */
  0xe.0a94032dbea7cee00p-4L,
  -0x4.222625d0505267a80p-68L,
  0x7.abba1d12c17bfa200p-4L,
  -0x2.6d0f26c09f2126680p-68L,
  /* x = 0.1484375 + 46/128.  */
  0xd.fb20840f3a9b36f00p-4L,
  0x7.ae2c515342890b600p-68L,
  0x7.c7bfdaf13e5ed1700p-4L,
  0x2.12f8a7525bfb113c0p-68L,
  /* x = 0.1484375 + 47/128.  */
  0xd.eb7518814a7a93200p-4L,
  -0x4.433773ef632be3b00p-68L,
  0x7.e3a679daaf25c6780p-4L,
  -0x1.abd434bfd72f69be0p-68L,
  /* x = 0.1484375 + 48/128.  */
  0xd.db91ff31879917300p-4L,
  -0x4.2dbad2f5c7760ae80p-68L,
  0x7.ff6d8a34bd5e8fa80p-4L,
  -0x2.b368b7d24aea62100p-68L,
  /* x = 0.1484375 + 49/128.  */
  0xd.cb7777ac420705100p-4L,
  0x6.8f31e3eb780ce9c80p-68L,
  0x8.1b149ce34caa5a500p-4L,
  -0x1.9af072f602b295580p-68L,
  /* x = 0.1484375 + 50/128.  */
  0xd.bb25c25b8260c1500p-4L,
  -0x9.1843671366e48f400p-72L,
  0x8.369b434a372da7f00p-4L,
  -0x4.a3758e01c931e1f80p-68L,
  /* x = 0.1484375 + 51/128.  */
  0xd.aa9d2086082706400p-4L,
  -0x2.1ae3f617aa166cd00p-72L,
  0x8.52010f4f080052100p-4L,
  0x3.78bd8dd614753d080p-68L,
  /* x = 0.1484375 + 52/128.  */
  0xd.99ddd44e44a43d500p-4L,
  -0x2.b5c5c126adfbef900p-68L,
  0x8.6d45935ab396cb500p-4L,
  -0x1.bde17dd211ab0caa0p-68L,
  /* x = 0.1484375 + 53/128.  */
  0xd.88e820b1526311e00p-4L,
  -0x2.a9e1043f3e565ac80p-68L,
  0x8.8868625b4e1dbb200p-4L,
  0x3.13310133022527200p-68L,
  /* x = 0.1484375 + 54/128.  */
  0xd.77bc4985e93a60800p-4L,
  -0x3.6279746f944394400p-68L,
  0x8.a3690fc5bfc11c000p-4L,
  -0x6.aca1d8c657aed0b80p-68L,
  /* x = 0.1484375 + 55/128.  */
  0xd.665a937b4ef2b1f00p-4L,
  0x6.d51bad6d988a44180p-68L,
  0x8.be472f9776d809b00p-4L,
  -0xd.477e8edbc29c29900p-72L,
  /* x = 0.1484375 + 56/128.  */
  0xd.54c3441844897fd00p-4L,
  -0x7.07ac0f9aa0e459680p-68L,
  0x8.d902565817ee78400p-4L,
  -0x6.431c32ed7f9fee680p-68L,
  /* x = 0.1484375 + 57/128.  */
  0xd.42f6a1b9f0168ce00p-4L,
  -0xf.ce3d09c3726cfb200p-72L,
  0x8.f39a191b2ba612300p-4L,
  -0x5.c05b0be2a5c002c00p-68L,
  /* x = 0.1484375 + 58/128.  */
  0xd.30f4f392c357ab000p-4L,
  0x6.61c5fa8a7d9b26600p-68L,
  0x9.0e0e0d81ca6787900p-4L,
  0x6.cc92c8ea8c2815c00p-68L,
  /* x = 0.1484375 + 59/128.  */
  0xd.1ebe81a95ee752e00p-4L,
  0x4.8a26bcd32d6e92300p-68L,
  0x9.285dc9bc45dd9ea00p-4L,
  0x3.d02457bcce59c4180p-68L,
  /* x = 0.1484375 + 60/128.  */
  0xd.0c5394d7722281900p-4L,
  0x5.e25736c0357470800p-68L,
  0x9.4288e48bd0335fc00p-4L,
  0x4.1c4cbd2920497a900p-68L,
  /* x = 0.1484375 + 61/128.  */
  0xc.f9b476c897c25c600p-4L,
  -0x4.018af22c0cf715080p-68L,
  0x9.5c8ef544210ec0c00p-4L,
  -0x6.e3b642d55f617ae80p-68L,
  /* x = 0.1484375 + 62/128.  */
  0xc.e6e171f92f2e27f00p-4L,
  0x3.2225327ec440ddb00p-68L,
  0x9.766f93cd18413a700p-4L,
  -0x5.503e303903d754480p-68L,
  /* x = 0.1484375 + 63/128.  */
  0xc.d3dad1b5328a2e400p-4L,
  0x5.9f993f4f510881a00p-68L,
  0x9.902a58a45e27bed00p-4L,
  0x6.8412b426b675ed500p-68L,
  /* x = 0.1484375 + 64/128.  */
  0xc.c0a0e21709883a400p-4L,
  -0xf.f6ee1ee5f811c4300p-76L,
  0x9.a9bedcdf01b38da00p-4L,
  -0x6.c0c287df87e21d700p-68L,
  /* x = 0.1484375 + 65/128.  */
  0xc.ad33f00658fe5e800p-4L,
  0x2.04bbc0f3a66a0e6c0p-68L,
  0x9.c32cba2b14156ef00p-4L,
  0x5.256c4f857991ca680p-72L,
  /* x = 0.1484375 + 66/128.  */
  0xc.99944936cf48c8900p-4L,
  0x1.1ff93fe64b3ddb7a0p-68L,
  0x9.dc738ad14204e6900p-4L,
  -0x6.53a7d2f07a7d9a700p-68L,
  /* x = 0.1484375 + 67/128.  */
  0xc.85c23c26ed7b6f000p-4L,
  0x1.4ef546c4792968220p-68L,
  0x9.f592e9b66a9cf9000p-4L,
  0x6.a3c7aa3c101998480p-68L,
  /* x = 0.1484375 + 68/128.  */
  0xc.71be181ecd6875d00p-4L,
  -0x1.d25a9ea5fc335df80p-68L,
  0xa.0e8a725d33c828c00p-4L,
  0x1.1fa50fd9e9a15ffe0p-68L,
  /* x = 0.1484375 + 69/128.  */
  0xc.5d882d2ee48030c00p-4L,
  0x7.c07d28e981e348080p-68L,
  0xa.2759c0e79c3558200p-4L,
  0x5.27c32b55f5405c180p-68L,
  /* x = 0.1484375 + 70/128.  */
  0xc.4920cc2ec38fb8900p-4L,
  0x1.b38827db08884fc60p-68L,
  0xa.400072188acf49d00p-4L,
  -0x2.94e8c7da1fc7cb900p-68L,
  /* x = 0.1484375 + 71/128.  */
  0xc.348846bbd36313400p-4L,
  -0x7.001d401622ec7e600p-68L,
  0xa.587e23555bb080800p-4L,
  0x6.d02b9c662cdd29300p-68L,
  /* x = 0.1484375 + 72/128.  */
  0xc.1fbeef380e4ffdd00p-4L,
  0x5.a613ec8722f644000p-68L,
  0xa.70d272a76a8d4b700p-4L,
  -0x2.5f136f8ed448b7480p-68L,
  /* x = 0.1484375 + 73/128.  */
  0xc.0ac518c8b6ae71100p-4L,
  -0x4.5c85c1146f34ea500p-68L,
  0xa.88fcfebd9a8dd4800p-4L,
  -0x1.d0c3891061dbc66e0p-68L,
  /* x = 0.1484375 + 74/128.  */
  0xb.f59b17550a4406800p-4L,
  0x7.5969296567cf3e380p-68L,
  0xa.a0fd66eddb9212300p-4L,
  0x2.c28520d3911b8a040p-68L,
  /* x = 0.1484375 + 75/128.  */
  0xb.e0413f84f2a771c00p-4L,
  0x6.14946a88cbf4da200p-68L,
  0xa.b8d34b36acd987200p-4L,
  0x1.0ed343ec65d7e3ae0p-68L,
  /* x = 0.1484375 + 76/128.  */
  0xb.cab7e6bfb2a14aa00p-4L,
  -0x4.edd3a8b5c89413680p-68L,
  0xa.d07e4c409d08c5000p-4L,
  -0x5.c56fa844f53db4780p-68L,
  /* x = 0.1484375 + 77/128.  */
  0xb.b4ff632a908f73f00p-4L,
  -0x3.eae7c6346266c4b00p-68L,
  0xa.e7fe0b5fc786b2e00p-4L,
  -0x6.991e2950ebf5b7780p-68L,
  /* x = 0.1484375 + 78/128.  */
  0xb.9f180ba77dd075100p-4L,
  0x6.28e135a9508299000p-68L,
  0xa.ff522a954f2ba1700p-4L,
  -0x2.621023be91cc0a180p-68L,
  /* x = 0.1484375 + 79/128.  */
  0xb.890237d3bb3c28500p-4L,
  -0x4.9eb5fac6fe9405f00p-68L,
  0xb.167a4c90d63c42400p-4L,
  0x4.cf5493b7cc23bd400p-68L,
  /* x = 0.1484375 + 80/128.  */
  0xb.72be40067aaf2c000p-4L,
  0x5.0dbdb7a14c3d7d500p-68L,
  0xb.2d7614b1f3aaa2500p-4L,
  -0x2.0d291df5881e35c00p-68L,
  /* x = 0.1484375 + 81/128.  */
  0xb.5c4c7d4f7dae91600p-4L,
  -0x5.3879330b4e5b67300p-68L,
  0xb.44452709a59752900p-4L,
  0x5.913765434a59d1100p-72L,
  /* x = 0.1484375 + 82/128.  */
  0xb.45ad4975b1294cb00p-4L,
  -0x2.35b30bf1370dd5980p-68L,
  0xb.5ae7285bc10cf5100p-4L,
  0x5.753847e8f8b7a3100p-68L,
};
static_assert(sizeof(kSinCosTable) / sizeof(kSinCosTable[0]) == 83 * 4);

// A long double constant as the exact sum of two doubles, its 53 leading bits
// and the remaining 11: two light loads and an exact addition, where the 80-bit
// load of the constant itself takes about four times as long to issue (and the
// kernels load some twenty constants).
struct SplitReal {
  double hi, lo;
};
constexpr SplitReal split(long double c) {
  const double hi = static_cast<double>(c);
  return {hi, static_cast<double>(c - hi)};
}
[[gnu::always_inline]] inline long double joined(const SplitReal& s) {
  long double hi = s.hi;
  asm("" : "+t"(hi));  // keeps the compiler from folding the sum back into one 80-bit constant
  return hi + s.lo;
}

#define SPLIT_CONSTANT(name)                             \
  inline constexpr SplitReal name##_parts = split(name); \
  static_assert(static_cast<long double>(name##_parts.hi) + name##_parts.lo == name);
SPLIT_CONSTANT(kSCOS2)
SPLIT_CONSTANT(kSCOS3)
SPLIT_CONSTANT(kSCOS4)
SPLIT_CONSTANT(kSCOS5)
SPLIT_CONSTANT(kSSIN1)
SPLIT_CONSTANT(kSSIN2)
SPLIT_CONSTANT(kSSIN3)
SPLIT_CONSTANT(kSSIN4)
SPLIT_CONSTANT(kSSIN5)
SPLIT_CONSTANT(kSIN1)
SPLIT_CONSTANT(kSIN2)
SPLIT_CONSTANT(kSIN3)
SPLIT_CONSTANT(kSIN4)
SPLIT_CONSTANT(kSIN5)
SPLIT_CONSTANT(kSIN6)
SPLIT_CONSTANT(kSIN7)
SPLIT_CONSTANT(kSIN8)
SPLIT_CONSTANT(kCOS1)
SPLIT_CONSTANT(kCOS2)
SPLIT_CONSTANT(kCOS3)
SPLIT_CONSTANT(kCOS4)
SPLIT_CONSTANT(kCOS5)
SPLIT_CONSTANT(kCOS6)
SPLIT_CONSTANT(kCOS7)
SPLIT_CONSTANT(kCOS8)
#undef SPLIT_CONSTANT
static_assert(kONE == 1.0 && kSCOS1 == -0.5, "exact in a double: loaded as such");

// The table in split form, and the table's arguments h = 0.1484375 + i/128,
// each exact in a double, as the kernels form them.
inline constexpr auto kSplitTable = [] {
  struct Table {
    SplitReal entry[83 * 4];
    double h[83];
  } t{};
  for (int i = 0; i < 83 * 4; ++i) t.entry[i] = split(kSinCosTable[i]);
  for (int i = 0; i < 83; ++i) t.h[i] = 0.1484375 + i / 128.0;
  return t;
}();
static_assert([] {
  for (int i = 0; i < 83 * 4; ++i)
    if (static_cast<long double>(kSplitTable.entry[i].hi) + kSplitTable.entry[i].lo != kSinCosTable[i]) return false;
  for (int i = 0; i < 83; ++i)
    if (kSplitTable.h[i] != 0.1484375L + i / 128.0) return false;
  return true;
}());

// `condition ? a : b` by an x87 conditional move: the quadrant and the signs
// are as good as random from one plotted point to the next, and a mispredicted
// branch costs more than the rest of a kernel step.
[[gnu::always_inline]] inline long double pick(bool condition, long double a, long double b) {
  long double result;
  asm("test %3, %3\n\t"
      "fcmovne %%st(1), %%st"
      : "=t"(result)
      : "0"(b), "u"(a), "q"(condition)
      : "cc");
  return result;
}

// The kernels' table entry, (int) (128 * (|x| - (0.1484375 - 1/256))), for
// |x| >= 0.1484375, where the product v is positive and (int) is floor. The
// product is the kernels' own; its floor is found by comparisons from a first
// guess, made from a double near |x| (the reduction's leading double) while the
// long double is still being formed. The comparisons settle the index for any
// guess; a good one needs none of the steps. (The kernels' own conversion goes
// through rint and two trips through memory, on the path to every result.)
inline int table_index(long double absx, double guess) {
  const long double v = 128 * (absx - (0.1484375L - 1.0L / 256.0L));
  int index = static_cast<int>(128 * (guess - (0.1484375 - 1.0 / 256.0)));
  while (v < index) [[unlikely]] --index;
  while (v >= index + 1) [[unlikely]] ++index;
  return index;
}

// __kernel_sinl(x, y, 1) and __kernel_cosl(x, y) of one reduced argument.
// kernel_cosl works on -x and -y where x is negative, kernel_sinl on |x| with
// y flipped by the sign of x: the same numbers. So both take the same branch
// and, on the table branch, form the same index, h, l, sin_l and cos_l_m1;
// those are formed once here, and each result is its kernel's expression of
// them. (On the small branch x·x is |x|·|x|; a zero x, of either sign, gives
// x and 1 as each kernel does.) Every constant has its exact long double value.
// `guess` is a double near |x| for the table index.
[[gnu::always_inline]] inline void kernels(long double x, long double y, double guess, long double& sin_x,
                                           long double& cos_x) {
  const long double absx = std::fabs(x);
  if (absx < 0.1484375L) {
    if (absx < 0x1p-33L) {
      sin_x = x;
      cos_x = kONE;
      return;
    }
    const long double z = x * x;
    sin_x = x + (x * (z * (joined(kSIN1_parts) + z * (joined(kSIN2_parts) + z * (joined(kSIN3_parts) +
                z * (joined(kSIN4_parts) + z * (joined(kSIN5_parts) + z * (joined(kSIN6_parts) +
                z * (joined(kSIN7_parts) + z * joined(kSIN8_parts))))))))));
    cos_x = kONE + (z * (joined(kCOS1_parts) + z * (joined(kCOS2_parts) + z * (joined(kCOS3_parts) +
                    z * (joined(kCOS4_parts) + z * (joined(kCOS5_parts) + z * (joined(kCOS6_parts) +
                    z * (joined(kCOS7_parts) + z * joined(kCOS8_parts)))))))));
    return;
  }
  int index = table_index(absx, guess);
  const long double h = kSplitTable.h[index];
  index *= 4;
  const bool negative = x < 0;
  const long double l = pick(negative, -y, y) - (h - absx);
  const long double z = l * l;
  const long double sin_l =
      l * (kONE + z * (joined(kSSIN1_parts) + z * (joined(kSSIN2_parts) + z * (joined(kSSIN3_parts) +
           z * (joined(kSSIN4_parts) + z * joined(kSSIN5_parts))))));
  const long double cos_l_m1 = z * (kSCOS1 + z * (joined(kSCOS2_parts) + z * (joined(kSCOS3_parts) +
                               z * (joined(kSCOS4_parts) + z * joined(kSCOS5_parts)))));
  const SplitReal* const t = kSplitTable.entry + index;
  const long double sin_hi = joined(t[kSinHi]), cos_hi = joined(t[kCosHi]);
  const long double sin_absx = sin_hi + (joined(t[kSinLo]) + (sin_hi * cos_l_m1) + (cos_hi * sin_l));
  sin_x = pick(negative, -sin_absx, sin_absx);
  cos_x = cos_hi + (joined(t[kCosLo]) - (sin_hi * sin_l - cos_hi * cos_l_m1));
}

// ---- The reduction modulo pi/2 (e_rem_pio2l.c, k_rem_pio2.c) ----
//
// __kernel_rem_pio2(tx, ty, e0, nx = 3, prec = 2, two_over_pi) for
// -24 <= e0 <= 8, that is pi/4 < |x| < 2^32. There jk = jp = 4, jx = 2, jv = 0
// and q0 = e0 - 24 lies in -48 … -16. The first half of the method works on
// whole numbers held in doubles: products of 24-bit chunks of x and of 2/pi,
// their sums (below 2^50), their 24-bit pieces, the integer part modulo 8 and
// the fraction of the top one scaled by 2^q0. Each of those double operations
// is exact (its operands and result are whole multiples of a power of two with
// fewer than 53 significant bits, all non-negative), so the same values are
// formed here in 64-bit integers: sums and products as such, the truncations
// of z · 2^-24 and floor(z · 2^q0 · 0.125) as shifts, scalbn as the choice of
// units. The second half, from the products with the pieces of pi/2 on,
// rounds, and is the library's code in its order.

// The first chunks of 2/pi, 24 bits each, and pi/2 in pieces of 24 bits.
inline constexpr std::uint64_t kTwoOverPi[] = {0xa2f983, 0x6e4e44, 0x1529fc, 0x2757d1, 0xf534dd};
inline constexpr double kPiOver2[] = {
    1.57079625129699707031e+00, 7.54978941586159635335e-08, 5.39030252995776476554e-15,
    3.28200341580791294123e-22, 1.27065575308067607349e-29,
};
inline constexpr double kTwoNeg24 = 5.96046447753906250000e-08;

// 2^e as a double, e in the normal range.
inline double two_to(int e) { return std::bit_cast<double>(static_cast<std::uint64_t>(1023 + e) << 52); }

// The library's second half for jz = 4 or 5: the chunks iq[0 … jz] (iq[jz]
// the most significant, of weight 2^q0) times pi/2, summed into y[0] + y[1].
// Every chunk, piece of pi/2, product and sum here is >= +0, so the library's
// additions to a starting 0.0 are the identity and are left out.
template <int jz>
[[gnu::always_inline]] inline void chunks_times_pi_over_2(const std::int32_t* iq, int q0, bool ih, double* y) {
  constexpr int jp = 4;
  double q[jz + 1], fq[jz + 1], fw;
  // The chunks to floating point; every product is a power-of-two scaling.
  fw = two_to(q0);
#pragma GCC unroll 6
  for (int i = jz; i >= 0; i--) {
    q[i] = fw * static_cast<double>(iq[i]);
    fw *= kTwoNeg24;
  }
  // PIo2[0 … jp] · q[jz … 0].
#pragma GCC unroll 6
  for (int i = jz; i >= 0; i--) {
    fw = kPiOver2[0] * q[i];
    for (int k = 1; k <= jp && k <= jz - i; k++) fw += kPiOver2[k] * q[i + k];
    fq[jz - i] = fw;
  }
  // Compress fq[] into y[] (prec 2).
  double fv = fq[jz];
#pragma GCC unroll 6
  for (int i = jz - 1; i >= 0; i--) fv = fv + fq[i];
  y[0] = ih ? -fv : fv;
  fv = fq[0] - fv;
#pragma GCC unroll 6
  for (int i = 1; i <= jz; i++) fv = fv + fq[i];
  y[1] = ih ? -fv : fv;
}

// x[0 … 2]: the significand in 24-bit chunks, the first of weight 2^e0.
// Returns n mod 8, or -1 where the library would recompute with more terms.
[[gnu::always_inline]] inline int kernel_rem_pio2(const std::uint64_t* x, double* y, int e0) {
  int q0 = e0 - 24;
  const int units = -q0;  // z · 2^q0 has `units` fraction bits
  const std::uint64_t* f = kTwoOverPi;

  // q[i] = sum over j of x[j] · f[jx + i - j], with the two leading zeros of f
  // left out (adding 0 or a product with 0 changes no sum here).
  const std::uint64_t q[5] = {
      x[0] * f[0],
      x[0] * f[1] + x[1] * f[0],
      x[0] * f[2] + x[1] * f[1] + x[2] * f[0],
      x[0] * f[3] + x[1] * f[2] + x[2] * f[1],
      x[0] * f[4] + x[1] * f[3] + x[2] * f[2],
  };

  // Distill q[] into iq[] reversingly: 24-bit pieces, the rest carried up.
  std::int32_t iq[6];
  std::uint64_t z = q[4];
  for (int i = 0, j = 4; j > 0; i++, j--) {
    iq[i] = static_cast<std::int32_t>(z & 0xffffff);
    z = q[j - 1] + (z >> 24);
  }

  // n: the integer part of z · 2^q0, modulo 8; the fraction stays in units of 2^q0.
  std::int32_t n = static_cast<std::int32_t>((z >> units) & 7);
  const std::uint64_t one = std::uint64_t{1} << units;
  std::uint64_t fraction = z & (one - 1);
  const bool ih = fraction >= one / 2;  // ih = 2: z >= 0.5, q0 < 0

  // Where ih: n + 1, and q replaced by 1 - q. The library's loop over
  // iq[0 … 3] forms the two's complement of the 96 bits they hold, 24 at a
  // time, with a borrow out of them unless all are 0; then z = 1 - z, less
  // 2^q0 for the borrow. The same, without branches on the random ih:
  n += ih;
  using Bits96 = unsigned __int128;
  const Bits96 low = static_cast<Bits96>(static_cast<std::uint32_t>(iq[0])) |
                     static_cast<Bits96>(static_cast<std::uint32_t>(iq[1])) << 24 |
                     static_cast<Bits96>(static_cast<std::uint32_t>(iq[2])) << 48 |
                     static_cast<Bits96>(static_cast<std::uint32_t>(iq[3])) << 72;
  const Bits96 complement = (Bits96{0} - low) & ((Bits96{1} << 96) - 1);
  const Bits96 chosen = ih ? complement : low;
  for (int i = 0; i < 4; i++) iq[i] = static_cast<std::int32_t>(static_cast<std::uint64_t>(chosen >> (24 * i)) & 0xffffff);
  const std::uint64_t carry = low != 0;
  fraction = ih ? one - fraction - carry : fraction;

  // The library recomputes with more terms of 2/pi here (on its first pass the
  // zero test of iq[jk … jz - 1] covers no terms).
  if (fraction == 0) [[unlikely]] return -1;

  // Break z · 2^-q0 into 24-bit pieces if necessary.
  if (fraction >= (std::uint64_t{1} << 24)) {
    iq[4] = static_cast<std::int32_t>(fraction & 0xffffff);
    iq[5] = static_cast<std::int32_t>(fraction >> 24);
    q0 += 24;
    chunks_times_pi_over_2<5>(iq, q0, ih, y);
  } else {
    iq[4] = static_cast<std::int32_t>(fraction);
    chunks_times_pi_over_2<4>(iq, q0, ih, y);
  }
  return n & 7;
}

// The moderate path on the parts of a long double: sign and biased exponent,
// 64-bit significand (GET_LDOUBLE_WORDS gives its high and low halves).
[[gnu::always_inline]] inline bool moderate_path(std::uint16_t sign_exponent, std::uint64_t significand, SineCosine& out) {
  const std::uint32_t i0 = static_cast<std::uint32_t>(significand >> 32);
  const std::uint32_t i1 = static_cast<std::uint32_t>(significand);
  const std::int32_t se = sign_exponent & 0x7fff;

  // sincosl's own test for |x| <= pi/4, which needs no reduction; then the
  // exponents this path covers, |x| < 2^32, and the normal form.
  if (se < 0x3ffe || (se == 0x3ffe && i0 <= 0xc90fdaa2)) return false;
  const std::int32_t j0 = se - 0x3fff;
  if (j0 > 31) return false;
  if ((i0 & 0x80000000) == 0) return false;

  // __ieee754_rem_pio2l: the significand in three 24-bit chunks.
  const int sx = (sign_exponent >> 15) & 1;
  std::uint64_t tx[3];
  double ty[2];
  tx[0] = i0 >> 8;
  tx[1] = ((i0 << 16) | (i1 >> 16)) & 0xffffff;
  tx[2] = (i1 << 8) & 0xffffff;
  int n = kernel_rem_pio2(tx, ty, j0 - 23);
  if (n < 0) return false;

  long double y0, y1;
  if (sx == 0) {
    y0 = static_cast<long double>(ty[0]) + static_cast<long double>(ty[1]);
    y1 = ty[1] - (y0 - ty[0]);
  } else {
    y0 = -(static_cast<long double>(ty[0]) + static_cast<long double>(ty[1]));
    y1 = -ty[1] - (y0 + ty[0]);
    n = -n;
  }

  // __sincosl's choice by quadrant: n mod 4 = 0: (s, c), 1: (c, -s),
  // 2: (-s, -c), 3: (-c, s), as selections rather than a jump.
  long double s, c;
  kernels(y0, y1, std::fabs(ty[0]), s, c);
  const bool odd = n & 1;
  const long double for_sin = pick(odd, c, s);
  const long double for_cos = pick(odd, s, c);
  out.sin = pick(n & 2, -for_sin, for_sin);
  out.cos = pick((n + 1) & 2, -for_cos, for_cos);
  return true;
}

}  // namespace sine_cosine_detail

// The specialised path alone: true, with the two values in `out`, for
// pi/4 < |x| < 2^32 (the range where the library reduces the angle); false,
// leaving `out` as it is, elsewhere and in the rare cases where the reduction
// needs more digits of 2/pi than its first pass takes (within about |x|·2^-47
// of a multiple of pi/2).
inline bool sine_cosine_of_moderate_angle(long double x, SineCosine& out) {
  unsigned char bytes[10];
  std::memcpy(bytes, &x, sizeof bytes);
  std::uint64_t significand;
  std::uint16_t sign_exponent;
  std::memcpy(&significand, bytes, 8);
  std::memcpy(&sign_exponent, bytes + 8, 2);
  return sine_cosine_detail::moderate_path(sign_exponent, significand, out);
}

// A double is taken as the long double of the same value, built from its bits,
// which saves a trip through memory.
[[gnu::always_inline]] inline bool sine_cosine_of_moderate_angle(double x, SineCosine& out) {
  // The long double of a normal double: the exponent rebiased, the implicit
  // bit made explicit, the 52 stored bits at the top of the rest. Zeros,
  // subnormals, infinities and NaNs lie outside the path anyway.
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
  const std::uint32_t exponent = static_cast<std::uint32_t>(bits >> 52) & 0x7ff;
  if (exponent == 0 || exponent == 0x7ff) return false;
  const std::uint16_t sign_exponent =
      static_cast<std::uint16_t>(((bits >> 48) & 0x8000) | (exponent - 1023 + 16383));
  const std::uint64_t significand = (std::uint64_t{1} << 63) | ((bits & 0xfffffffffffffULL) << 11);
  return sine_cosine_detail::moderate_path(sign_exponent, significand, out);
}

// std::sin(x) and std::cos(x), for every x.
inline SineCosine sine_cosine(long double x) {
  SineCosine result;
  if (!sine_cosine_of_moderate_angle(x, result)) {
    result.sin = std::sin(x);
    result.cos = std::cos(x);
  }
  return result;
}

[[gnu::always_inline]] inline SineCosine sine_cosine(double x) {
  SineCosine result;
  if (!sine_cosine_of_moderate_angle(x, result)) {
    const long double angle = x;
    result.sin = std::sin(angle);
    result.cos = std::cos(angle);
  }
  return result;
}

}  // namespace svc
