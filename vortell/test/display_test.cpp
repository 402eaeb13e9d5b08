// Bounds, the random palette, the flat orbit and the symmetric plot.
#include <cmath>

#include "services/numbers.h"
#include "vortell/test/vortell_fixture.h"

namespace vortell::testing {
namespace {

TEST_F(VortellTest, BoundsTakeANewMinimumBeforeLookingAtTheMaximum) {
  program.set_up_trial();
  const double xs[] = {5, 4, 4, 7, 6};
  for (double v : xs) {
    program.x = v;
    program.y = -v;
    program.z = v;
    program.gather_bounds();
  }
  EXPECT_EQ(program.x_min, 4);
  EXPECT_EQ(program.x_max, 7);  // 4 equal to the minimum went on to the maximum test
  EXPECT_EQ(program.y_min, -7);
  EXPECT_EQ(program.y_max, -4);
  // Values that keep falling leave the maximum where it started.
  program.set_up_trial();
  for (double v : {3.0, 2.0, 1.0}) {
    program.x = v;
    program.gather_bounds();
  }
  EXPECT_EQ(program.x_min, 1);
  EXPECT_EQ(program.x_max, -1000000);
}

TEST_F(VortellTest, DisplayStepGathersOnlyFrom101To999) {
  program.set_up_trial();
  program.x = program.y = program.z = 0.25;
  for (double it : {100.0, 1.0}) {
    program.iteration = it;
    program.display_step();
    EXPECT_EQ(program.x_min, 1000000) << it;
  }
  program.iteration = 101;
  program.display_step();
  EXPECT_EQ(program.x_min, 0.25);
  program.x = 0.125;
  program.iteration = 999;
  program.display_step();
  EXPECT_EQ(program.x_min, 0.125);
}

TEST_F(VortellTest, FlatOrbitIsNoPictureAndDrawsNothing) {
  program.set_up_trial();
  program.z_min = program.z_max = 0.5;
  program.iteration = 1000;
  const auto state = program.random.random_state;
  screen.set_pixel(std::int16_t{3}, std::int16_t{4}, 77);
  program.display_step();
  EXPECT_EQ(program.trial_state, kNewTrial);
  EXPECT_EQ(program.trial_end, TrialEnd::flat);
  EXPECT_EQ(program.random.random_state, state);  // no palette draws
  EXPECT_EQ(screen.pixels()[4 * 320 + 3], 77);    // no clear
  EXPECT_EQ(screen.registers(), svc::default_palette());
}

struct TintCase {
  std::uint32_t tint_draw;  // the seventh draw, as k / 2^24
  int tint_index;
};

TEST_F(VortellTest, PaletteWithTintFromTheFirstOrLastEntry) {
  for (const auto& c : {TintCase{0, 2}, {(1u << 24) - 1, 255}, {1u << 23, 129}}) {
    prepare_unit_bounds();
    // Six draws for the waves, then the tint: step back from the tint draw.
    next_draw_is(program.random, c.tint_draw);
    for (int i = 0; i < 6; ++i) {
      const std::uint32_t s = program.random.random_state;
      next_draw_is(program.random, s);
    }
    screen.set_pixel(std::int16_t{1}, std::int16_t{1}, 9);
    program.prepare_display();
    EXPECT_EQ(program.tint_index, c.tint_index);
    const auto tint = program.palette[c.tint_index];
    EXPECT_EQ(svc::red_of(program.palette[0]), svc::red_of(tint) / 2);
    EXPECT_EQ(svc::green_of(program.palette[0]), svc::green_of(tint) / 2);
    EXPECT_EQ(svc::blue_of(program.palette[0]), svc::blue_of(tint) / 2);
    EXPECT_EQ(svc::red_of(program.palette[1]), svc::red_of(tint) / 3);
    EXPECT_EQ(svc::blue_of(program.palette[1]), svc::blue_of(tint) / 3);
    EXPECT_EQ(screen.registers(), program.palette);  // loaded, all 256 entries
    EXPECT_EQ(screen.pixels()[321], 0);             // cleared first
    EXPECT_EQ(program.shadow_x_scale, static_cast<double>(320 * static_cast<long double>(0.05f)));
    EXPECT_EQ(program.shadow_y_scale, static_cast<double>(200 * static_cast<long double>(0.05f)));
  }
}

TEST_F(VortellTest, WaveComponentsFollowTheirFrequencyAndPhase) {
  prepare_unit_bounds();
  program.prepare_display();
  for (int i = 2; i <= 255; ++i) {
    const auto component = [&](int frequency, double phase) {
      const long double s = std::sin(frequency * (static_cast<long double>(i) / 254 + phase) * program.two_pi);
      return std::min(63, static_cast<int>(std::floor(s * 32 + 32)));
    };
    EXPECT_EQ(svc::blue_of(program.palette[i]), component(program.frequency_blue, program.phase_blue)) << i;
    EXPECT_EQ(svc::green_of(program.palette[i]), component(program.frequency_green, program.phase_green)) << i;
    EXPECT_EQ(svc::red_of(program.palette[i]), component(program.frequency_red, program.phase_red)) << i;
  }
  EXPECT_GE(program.frequency_blue, 1);
  EXPECT_LE(program.frequency_blue, 3);
}

TEST_F(VortellTest, ASineOfExactlyOneGivesComponent63) {
  // Blue phase 1/8 and frequency 2: at entry 127 the argument is 2.5 turns.
  prepare_unit_bounds();
  next_draw_is(program.random, 1u << 21);
  program.prepare_display();
  ASSERT_EQ(program.phase_blue, 0.125);
  ASSERT_EQ(program.frequency_blue, 2);
  EXPECT_EQ(svc::blue_of(program.palette[127]), 63);
  EXPECT_EQ(svc::blue_of(screen.registers()[127]), 63);
}

// Plots one point at (x, y, z) in the unit bounds with the given sector draw.
class PlotTest : public VortellTest {
 protected:
  void SetUp() override {
    prepare_unit_bounds();
    screen.clear_screen();
  }
  void plot(double x, double y, double z, int order, std::uint32_t draw) {
    program.x = x;
    program.y = y;
    program.z = z;
    program.symmetry_order = static_cast<std::int16_t>(order);
    program.sector_spread = 1;
    next_draw_is(program.random, draw);
    program.plot_point();
  }
  int at(int px, int py) const { return screen.pixels()[py * 320 + px]; }
};

TEST_F(PlotTest, PointAtTheLowestZHasColour2AndNoShadow) {
  // x = 1: radius 1; y = 1: top of the frame, angle 0 of sector 1 of 3 (a third of a turn).
  plot(1, 1, 0, 3, 0x600000);  // r = 0.375 → sector 1
  EXPECT_EQ(program.sector, 1);
  const long double angle = static_cast<long double>(program.two_pi) / 3;
  EXPECT_EQ(program.angle, static_cast<double>(angle));
  EXPECT_EQ(program.colour, 2);
  const int px = static_cast<int>(std::rint(static_cast<float>(160 * (std::sin(angle) / 320 * 320 + 1))));
  const int py = static_cast<int>(std::rint(static_cast<float>(100 * (std::cos(angle) / 320 * 320 + 1))));
  EXPECT_EQ(at(px, py), 2);
  EXPECT_EQ(screen.pixel_writes(), 1u);  // the shadow fell on the point itself
}

TEST_F(PlotTest, PointAtTheHighestZWrapsToColour2WithAFullShadow) {
  plot(0, 0.5, 1, 3, 0);  // radius 0: the centre
  EXPECT_EQ(program.colour, 2);
  EXPECT_EQ(at(160, 100), 2);
  EXPECT_EQ(at(176, 110), 1);  // 16 across, 10 down
  EXPECT_EQ(program.screen_x, 176);
  EXPECT_EQ(program.screen_y, 110);
}

TEST_F(PlotTest, ColourRunsWithZAndOverwritesOnlyLowerIndices) {
  plot(0, 0.5, 0.5, 3, 0);
  EXPECT_EQ(program.colour, 129);
  EXPECT_EQ(at(160, 100), 129);
  plot(0, 0.5, 0.25, 3, 0);  // lower colour: the pixel keeps 129
  EXPECT_EQ(program.colour, 65);
  EXPECT_EQ(at(160, 100), 129);
  plot(0, 0.5, 0.75, 3, 0);
  EXPECT_EQ(at(160, 100), 192);
  // A z more than one range below the lowest gives a colour of 2 or less: never drawn.
  plot(0, 0.5, -1.5, 3, 0);
  EXPECT_EQ(program.colour, -125);
  EXPECT_EQ(at(160, 100), 192);
}

struct MirrorCase {
  int order;
  std::uint32_t draw;
  int sector;
  bool mirrored;
};

TEST_F(PlotTest, EvenSectorsOfEvenOrdersAreMirrored) {
  for (const auto& c : {MirrorCase{2, 0, 0, true}, {2, 0x800000, 1, false}, {4, 0x800000, 2, true},
                        {3, 0, 0, false}, {5, 0x800000, 2, false}}) {
    plot(0.5, 0.75, 0.5, c.order, c.draw);  // screen_y 50: a quarter of the spread
    ASSERT_EQ(program.sector, c.sector);
    const long double plain = (1.0L / 200 * 50 + c.sector) / c.order * program.two_pi;
    const double want = c.mirrored ? static_cast<double>(static_cast<long double>(program.two_pi) / c.order -
                                                         static_cast<double>(plain))
                                   : static_cast<double>(plain);
    EXPECT_EQ(program.angle, want) << c.order << " sector " << c.sector;
  }
}

TEST_F(PlotTest, FlatXBoundsCarryThePreviousShadowPosition) {
  program.x_min = program.x_max = 0.5;
  program.screen_x = 0;  // as at the start of the run
  plot(0.9, 0.5, 0, 3, 0);
  EXPECT_EQ(at(160, 100), 2);  // radius 0 from screen_x = 0
  EXPECT_EQ(program.screen_x, 160);
}

TEST_F(PlotTest, StrayAngleSkipsThePointButKeepsTheScaledPosition) {
  program.y_min = 0;
  program.y_max = 1e-300;  // y far outside a tiny range: the angle explodes
  plot(0.5, -1, 0.5, 3, 0);
  EXPECT_GT(std::fabs(program.angle), 2147483648.0);
  EXPECT_EQ(program.screen_x, 160);  // step 1
  EXPECT_GT(program.screen_y, 1e300);  // step 2, not replaced by the polar step
  EXPECT_EQ(screen.pixel_writes(), 0u);
}

TEST_F(PlotTest, ColourBeyond32BitsSkipsThePoint) {
  program.z_max = 1e-9;  // a tiny z range: z = 1 is 10^9 ranges above
  plot(0, 0.5, 100, 3, 0);
  EXPECT_EQ(program.screen_x, 160);  // the polar step was stored
  EXPECT_EQ(program.screen_y, 100);
  EXPECT_EQ(screen.pixel_writes(), 0u);
}

TEST_F(PlotTest, FarOffPositionsDrawNothing) {
  program.x_max = 1e-12;  // x = 1 lies 10^12 widths out
  plot(1, 0.5, 0.5, 3, 0);
  EXPECT_GT(std::fabs(program.screen_x) + std::fabs(program.screen_y), 1e9);
  EXPECT_EQ(screen.pixel_writes(), 0u);
}

TEST_F(PlotTest, AFaultInThePlotNamesIt) {
  program.x_max = 1e-310;  // 320 · x / 1e-310 is beyond any double
  try {
    plot(1e10, 0.5, 0.5, 3, 0);
    FAIL() << "no fault";
  } catch (const svc::Fault& f) {
    EXPECT_EQ(f.message(), svc::kOverflow);
    EXPECT_EQ(f.place(), "plot_point");
  }
}

}  // namespace
}  // namespace vortell::testing
