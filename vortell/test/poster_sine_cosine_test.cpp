// The posters' sine and cosine against the exact, correctly rounded ones:
// close everywhere a point's angle goes, quadrant by quadrant, and the exact
// ones themselves beyond the reduction's reach.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "services/numbers.h"
#include "vortell/poster_sine_cosine.h"

namespace vortell {
namespace {

TEST(PosterSineCosine, CloseToTheExactFunctions) {
  std::vector<double> angles{0.0, -0.0, 1e-300, 0x1p-30, 0.785398, 0.785399, -0.785399};
  // Around every quarter turn up to ±40 turns (the reduction's edges) and on a fine sweep.
  for (int k = -160; k <= 160; ++k)
    for (const double f : {-0.5, -0.49999, 0.0, 1e-9, 0.49999, 0.5}) angles.push_back((k + f) * 1.5707963267948966);
  for (int k = 0; k <= 50000; ++k) angles.push_back(-50.0 + k * 0.002);
  for (const double a : {1e3, -12345.678, 1.6e6}) angles.push_back(a);  // far turns, still reduced
  for (const double a : angles) {
    const PosterSineCosine mine = poster_sin_cos(a);
    const svc::SineCosine exact = svc::sin_cos(a);
    // The polynomials' remainders are below 3e-14; the reduction's error grows with the turns.
    const double bound = 1e-13 + std::fabs(a) * 1e-16;
    ASSERT_NEAR(mine.sin, static_cast<double>(exact.sin), bound) << "sin " << a;
    ASSERT_NEAR(mine.cos, static_cast<double>(exact.cos), bound) << "cos " << a;
  }
}

TEST(PosterSineCosine, BeyondTheReductionTheExactOnes) {
  for (const double a : {1.7e6, -2e6, 2147483648.0, -2147483647.5}) {
    const PosterSineCosine mine = poster_sin_cos(a);
    const svc::SineCosine exact = svc::sin_cos(a);
    EXPECT_EQ(mine.sin, static_cast<double>(exact.sin)) << a;
    EXPECT_EQ(mine.cos, static_cast<double>(exact.cos)) << a;
  }
}

}  // namespace
}  // namespace vortell
