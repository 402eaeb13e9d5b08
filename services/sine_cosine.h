#pragma once
// The sine and the cosine of one angle at once, bit for bit the values of the
// C library's long double sinl and cosl (GNU C Library 2.36, x86-64), which
// define every picture. Beyond pi/4 the library reduces the angle modulo pi/2
// by a general multi-precision method that costs more than a plotted point;
// here one reduction serves both values, and angles below 2^32 take a copy of
// that same method specialised to their exponents, with the same operations in
// the same order, followed by the library's own polynomial kernels.
namespace svc {

struct SineCosine {
  long double sin;
  long double cos;
};

// std::sin(x) and std::cos(x), for every x; a double is taken as the long
// double of the same value (read from its bits, which saves a trip through
// memory).
SineCosine sine_cosine(long double x);
SineCosine sine_cosine(double x);

// The specialised path alone: true, with the two values in `out`, for
// pi/4 < |x| < 2^32 (the range where the library reduces the angle); false,
// leaving `out` as it is, elsewhere and in the rare cases where the reduction
// needs more digits of 2/pi than its first pass takes (within about |x|·2^-47
// of a multiple of pi/2).
bool sine_cosine_of_moderate_angle(long double x, SineCosine& out);
bool sine_cosine_of_moderate_angle(double x, SineCosine& out);

}  // namespace svc
