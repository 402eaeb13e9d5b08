// The posters' network and its tanh: not the program's bits, but its values,
// to far better than single precision; and the program's orbit, step for
// step, until the difference of roundings has had time to grow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "miranth/poster_network.h"
#include "miranth/poster_tanh.h"
#include "miranth/test/miranth_test_support.h"
#include "services/numbers.h"

namespace miranth::testing {
namespace {

using svc::Real;

// tanh by the program's own formula, with its correctly rounded exp, in extended.
Real exact_tanh(double s) { return Real(1) - svc::divide(Real(2), svc::exp(Real(2) * Real(s)) + Real(1)); }

TEST(PosterTanh, FarWithinSinglePrecisionOfTheProgramsFormula) {
  std::vector<double> points{0.0, 0x1p-30, -0x1p-30, 1e-8, 0.5, -0.5, 0.3465, 0.3466, 1.0, 19.9, -19.9, 20.0, -20.0};
  // Every reduction's edge and middle: 2s = (k ± ½) ln 2 and k ln 2.
  for (int k = -57; k <= 57; ++k)
    for (const double f : {-0.5, -0.4999, 0.0, 0.4999, 0.5}) points.push_back((k + f) * 0.34657359027997264);
  for (int k = 0; k <= 40000; ++k) points.push_back(-20.0 + k * 0.001);
  double worst = 0;
  for (const double s : points) {
    const double error = std::fabs(poster_tanh(s) - static_cast<double>(exact_tanh(s)));
    // The polynomial's remainder, r^10/10! for |r| ≤ ½ ln 2, is below 7e-12.
    ASSERT_LE(error, 1e-11) << "tanh(" << s << ") is " << poster_tanh(s);
    worst = std::max(worst, error);
  }
  EXPECT_GT(worst, 0.0);  // the sweep reached values the formula cannot hold exactly
}

TEST(PosterTanh, IsPlusOrMinusOneBeyondTheClamp) {
  for (const double s : {20.5, 32.0, 1e6, 1e300}) {
    EXPECT_EQ(poster_tanh(s), 1.0) << s;
    EXPECT_EQ(poster_tanh(-s), -1.0) << -s;
  }
  EXPECT_EQ(poster_tanh(0.0), 0.0);
}

// A system as a trial of seed 0 began drawing: its network's weights, and a
// delay line from steps already taken.
MiranthSystem running_system(Harness& h, int steps) {
  h.program.start();
  h.program.new_network();
  for (int n = 0; n < steps; ++n) h.program.step_network();
  MiranthSystem system = system_at_display(h.program);
  finish_system(system, h.program);
  return system;
}

TEST(PosterNetwork, FollowsTheProgramsStepsFromTheSameStart) {
  for (const int steps : {0, 1, 37, 500}) {
    Harness h;
    const MiranthSystem system = running_system(h, steps);
    PosterNetwork network(system);
    std::fill(h.program.hidden_outputs.begin() + 1, h.program.hidden_outputs.end(), 0.5f);
    double worst = 0;
    // Single rounding against none: the two differ from the first step by
    // about 2^-24, and the orbit does not yet amplify it much.
    for (int n = 1; n <= 20; ++n) {
      h.program.step_network();
      network.step();
      for (int i = 1; i <= 4; ++i)
        worst = std::max(worst, std::fabs(network.output(i) - static_cast<double>(h.program.hidden_outputs[i])));
    }
    EXPECT_LT(worst, 1e-5) << "after " << steps << " steps";
    EXPECT_GT(worst, 0.0) << "after " << steps << " steps";  // not the program's single-precision values
  }
}

TEST(PosterNetwork, MovesItsNewestTapOnly) {
  Harness h;
  const MiranthSystem system = running_system(h, 100);
  PosterNetwork moved(system), plain(system);
  EXPECT_EQ(plain.newest_tap(), static_cast<double>(system.delay_line[1]));
  moved.set_newest_tap(plain.newest_tap() + 0x1p-20);
  moved.step();
  plain.step();
  // Only the newest tap differs, so the neurons' outputs after a step differ
  // by its weights' share, and the output fed back is unchanged.
  EXPECT_EQ(moved.newest_tap(), plain.newest_tap());
  for (int i = 1; i <= 4; ++i) {
    const double shift = system.input_weights[i][2] * 0x1p-20;  // the old newest tap is tap 2 now
    const double slope = 1 - plain.output(i) * plain.output(i);
    EXPECT_NEAR(moved.output(i) - plain.output(i), slope * shift, 1e-12) << "neuron " << i;
  }
}

TEST(PosterNetwork, RefusesANetworkOfAnotherShape) {
  Harness h;
  MiranthSystem system = running_system(h, 0);
  system.tap_count = 8;
  EXPECT_THROW(PosterNetwork{system}, std::invalid_argument);
}

}  // namespace
}  // namespace miranth::testing
