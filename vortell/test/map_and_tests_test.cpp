// The map step, the companion orbit and the tests that end a trial.
#include <cmath>
#include <limits>

#include "vortell/test/vortell_fixture.h"

namespace vortell::testing {
namespace {

// The three new values are compared bit for bit, so the expected ones must repeat the map's
// bracketing exactly: adding the same terms in another order can change the last bit.
TEST_F(VortellTest, MapStepEvaluatesAsBracketedInExtendedPrecision) {
  program.set_up_trial();
  const double a[13] = {0, 1.1, -0.7, 0.9, -1.2, 0.3, 1.2, -0.1, 0.8, -1.1, 0.6, 1.0, -0.9};
  // The loop starts at 1 because the map's formulas read coefficients 1 to 6 for x and 7 to 12 for
  // y; a[0] is just a placeholder that keeps the indices equal.
  for (int i = 1; i <= 12; ++i) program.coefficients[i] = a[i];
  program.x = 0.7123456789012345;
  program.y = -0.3987654321098765;
  program.iteration = 41;
  program.map_step();
  using R = long double;
  // As long double operands, x and y pull the products and sums up to that type, so each expected
  // value is rounded to double just once, by its cast.
  const R x = program.x, y = program.y;
  const double want_x = static_cast<double>(((a[3] * x + a[2]) + a[4] * y) * x + a[1] + (a[6] * y + a[5]) * y);
  const double want_y = static_cast<double>(((a[9] * x + a[8]) + a[10] * y) * x + a[7] + (a[12] * y + a[11]) * y);
  EXPECT_EQ(program.x_new, want_x);
  EXPECT_EQ(program.y_new, want_y);
  EXPECT_EQ(program.z_new, static_cast<double>(x * x + y * y));  // from the point before the step
  EXPECT_EQ(program.iteration, 42);
}

TEST_F(VortellTest, ExtendedPrecisionDecidesTheOrbit) {
  // The same map evaluated in double drifts away from the extended one: a
  // build that lets doubles hold the intermediate results fails here.
  program.set_up_trial();
  const auto& a = program.coefficients;
  double x = program.x, y = program.y;
  bool differs = false;
  for (int i = 0; i < 20 && !differs; ++i) {
    program.map_step();
    const double dx = ((a[3] * x + a[2]) + a[4] * y) * x + a[1] + (a[6] * y + a[5]) * y;
    const double dy = ((a[9] * x + a[8]) + a[10] * y) * x + a[7] + (a[12] * y + a[11]) * y;
    differs = dx != program.x_new || dy != program.y_new;
    // map_step leaves its result in x_new and y_new, so the test moves the point on itself. Both
    // evaluations restart from the same point, and a difference therefore comes from a single
    // step's rounding.
    x = program.x = program.x_new;
    y = program.y = program.y_new;
  }
  EXPECT_TRUE(differs);
}

struct EscapeCase {
  double x_new, y_new, z_new;
  bool escapes;
};

TEST_F(VortellTest, EscapeTestIsStrict) {
  const double just_above = std::nextafter(1000000.0, 2e6);
  // The test adds absolute values: -500000, 250000 and 250000 would cancel to 0 with their signs,
  // but count as exactly 1000000 and stay. 600000 + 400000.5 is just over and escapes.
  for (const auto& c : {EscapeCase{1000000, 0, 0, false}, {-500000, 250000, 250000, false},
                        {just_above, 0, 0, true}, {0, -600000, 400000.5, true}, {0, 0, 1e7, true}}) {
    program.set_up_trial();
    program.x_new = c.x_new;
    program.y_new = c.y_new;
    program.z_new = c.z_new;
    program.test_step();
    EXPECT_EQ(program.trial_state == kNewTrial, c.escapes) << c.x_new << " " << c.y_new << " " << c.z_new;
    EXPECT_EQ(program.trial_end, c.escapes ? TrialEnd::escaped : TrialEnd::none);
  }
}

TEST_F(VortellTest, ZeroMapIsRejectedAtIteration101) {
  program.set_up_trial();
  program.coefficients.fill(0);
  run_trial();
  EXPECT_EQ(program.iteration, 101);
  EXPECT_EQ(program.trial_end, TrialEnd::not_chaotic);
  // The z separation of 1e-7 shrinks the distance a hundredfold: log2(0.01)/2.
  EXPECT_NEAR(program.lyapunov, -3.3219, 1e-3);
  EXPECT_EQ(program.log_count, 1);  // only the z separation of iteration 1 counted
}

// A map that sends every point to (0.5, 0.3): from iteration 2 the orbits meet.
class ConstantMapTest : public VortellTest {
 protected:
  // Coefficients 1 and 7 are the constant terms, so x and y are fixed after one step. z is taken
  // from the point before the step, so it settles one step later, at 0.25 + 0.09 = 0.34.
  void SetUp() override {
    program.set_up_trial();
    program.coefficients.fill(0);
    program.coefficients[1] = 0.5;
    program.coefficients[7] = 0.3;
  }
  // The order matters: display_step goes by the iteration count map_step has just raised, and
  // test_step checks the new point it left.
  void step() {
    program.map_step();
    program.display_step();
    program.test_step();
  }
};

TEST_F(ConstantMapTest, EstimateFromTheFirstIterationDecides) {
  step();
  const double first = program.lyapunov;
  step();
  step();
  // Once the orbits have met, their separation is zero and has no logarithm, so later steps leave
  // both the count and the estimate alone.
  EXPECT_EQ(program.log_count, 1);
  EXPECT_EQ(program.lyapunov, first);
  EXPECT_EQ(program.x, 0.5);
  EXPECT_EQ(program.y, 0.3);
}

struct ChaosCase {
  double lyapunov;
  double iteration;  // before the step
  bool rejected;
};

TEST_F(ConstantMapTest, ChaosTestIsStrictAndStartsAfterIteration100) {
  const double threshold = static_cast<double>(0.005f);  // 0.004999999888241291
  // The step raises the count before testing, so 99 is judged at 100 and passes even with -1,
  // while 100 is judged at 101. An estimate equal to the threshold passes; the next double below
  // it is rejected.
  for (const auto& c : {ChaosCase{threshold, 100, false}, {std::nextafter(threshold, 0.0), 100, true},
                        {0.005, 100, false}, {-1, 99, false}, {-1, 100, true}}) {
    // Each case starts afresh, as a rejection leaves the trial ended. The two steps before the
    // values are planted make the orbits meet; otherwise the third step would overwrite the
    // planted estimate.
    SetUp();
    step();  // iteration 1; the orbits have met from here on
    step();
    program.lyapunov = c.lyapunov;
    program.iteration = c.iteration;
    step();
    EXPECT_EQ(program.lyapunov, c.lyapunov);
    EXPECT_EQ(program.trial_state == kNewTrial, c.rejected) << c.lyapunov << " at " << c.iteration + 1;
  }
}

TEST_F(ConstantMapTest, IterationLimitIsStrict) {
  step();
  step();
  // An estimate of 1 lies well above the chaos threshold and stays put now that the orbits have
  // met, which leaves the iteration limit to end the trial.
  program.lyapunov = 1;
  program.iteration = 60999;  // past 1000 the display step plots: give it bounds
  program.x_min = 1;
  program.x_max = 0;
  program.y_min = 1;
  program.y_max = 0;
  program.z_min = 0;
  program.z_max = 1;
  program.shadow_x_scale = program.shadow_y_scale = 0;
  step();
  EXPECT_EQ(program.iteration, 61000);
  EXPECT_EQ(program.trial_state, kRunning);
  step();
  EXPECT_EQ(program.iteration, 61001);
  EXPECT_EQ(program.trial_state, kNewTrial);
  EXPECT_EQ(program.trial_end, TrialEnd::limit);
}

TEST_F(VortellTest, CompanionIsPutBackAtTheFixedDistance) {
  program.set_up_trial();
  for (int i = 0; i < 5; ++i) {
    program.map_step();
    program.test_step();
  }
  const long double dx = static_cast<long double>(program.companion_x) - program.x;
  const long double dy = static_cast<long double>(program.companion_y) - program.y;
  const long double dz = static_cast<long double>(program.companion_z) - program.z;
  EXPECT_NEAR(static_cast<double>(std::sqrt(dx * dx + dy * dy + dz * dz)), 1e-6, 1e-12);
  EXPECT_EQ(program.log_count, 5);
  // The constant must be the float 0.721347f, widened to long double, for the equality to hold; a
  // double literal would differ in its low digits. The 5 is the log count checked above.
  EXPECT_EQ(program.lyapunov, static_cast<double>(0.721347f * static_cast<long double>(program.log_sum) / 5));
}

}  // namespace
}  // namespace vortell::testing
