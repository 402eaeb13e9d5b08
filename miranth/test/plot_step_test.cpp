// plot_step: where the point, its shadow and its colour go, which pixels it
// may overwrite and count, and the give-up rule.
#include <gtest/gtest.h>

#include <cmath>

#include "miranth/test/miranth_test_support.h"

namespace miranth::testing {
namespace {

constexpr float kBelowOne = 0x1.fffffep-1f;  // the largest single below 1

class MiranthPlot : public ::testing::Test {
 protected:
  void SetUp() override {
    h.program.start();
    h.program.start_trial();
    h.program.n = 1601;  // the first plotted iteration
  }
  Miranth& p() { return h.program; }
  std::uint8_t pixel(int x, int y) const { return h.screen.pixels()[y * 320 + x]; }
  void set(int x, int y, int colour) { h.screen.set_pixel(std::int16_t(x), std::int16_t(y), colour); }
  void plot(float x1, float x2, float x3, float x4) {
    p().hidden_outputs = {0.0f, x1, x2, x3, x4};
    p().plot_step();
  }
  Harness h;
};

TEST_F(MiranthPlot, PositionShadowAndColourRoundAsWritten) {
  struct Case { float x1, x2, x3, x4; int x, y, offset, colour; };
  const Case cases[] = {
      {0, 0, 0, 0, 160, 100, 8, 129},               // 159.5 → 160, 99.5 → 100, 7.975 → 8
      {-1, 1, -1, -1, 0, 0, 0, 2},
      {1, -1, 1, 1, 319, 199, 16, 255},             // 15.95 → 16; X(4) = 1 stops at 255
      {0.5f, -0.5f, 0.5f, kBelowOne, 239, 149, 12, 255},
      {-0.5f, 0.5f, -0.5f, 0.25f, 80, 50, 4, 160},  // colour rounds down: 158.75 → 158, + 2
      {0, 0, 0, -1 + 0x1p-23f, 160, 100, 8, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "X = " << c.x1 << ", " << c.x2 << ", " << c.x3 << ", " << c.x4);
    h.screen.clear_screen();
    plot(c.x1, c.x2, c.x3, c.x4);
    EXPECT_EQ(p().shadow_offset, c.offset);
    EXPECT_EQ(p().plot_colour, c.colour);
    // plot_x and plot_y end at the shadow's position.
    EXPECT_EQ(p().plot_x, c.x + c.offset);
    EXPECT_EQ(p().plot_y, c.y + c.offset);
    EXPECT_EQ(pixel(c.x, c.y), c.colour);
  }
}

// The point at (160, 100) has colour 129; what it finds there decides.
TEST_F(MiranthPlot, PointOverwritesOnlyLowerColoursAndCountsBackgroundAndShadow) {
  struct Case { int before, after, counted; };
  for (const Case c : {Case{0, 129, 1}, Case{1, 129, 1}, Case{50, 129, 0}, Case{128, 129, 0}, Case{129, 129, 0},
                       Case{200, 200, 0}}) {
    SCOPED_TRACE("pixel held " + std::to_string(c.before));
    h.screen.clear_screen();
    p().new_pixel_count = 7;
    set(160, 100, c.before);
    plot(0, 0, 0, 0);
    EXPECT_EQ(pixel(160, 100), c.after);
    EXPECT_EQ(p().new_pixel_count, 7 + c.counted);
  }
}

// The shadow of the point at (160, 100) falls on (168, 108).
TEST_F(MiranthPlot, ShadowFallsOnlyOnTheBackground) {
  for (const int before : {0, 1, 2, 255}) {
    SCOPED_TRACE("shadow pixel held " + std::to_string(before));
    h.screen.clear_screen();
    set(168, 108, before);
    const auto writes = h.screen.pixel_writes();
    plot(0, 0, 0, 0);
    EXPECT_EQ(pixel(168, 108), before == 0 ? 1 : before);
    EXPECT_EQ(h.screen.pixel_writes(), writes + (before == 0 ? 2 : 1));
  }
}

TEST_F(MiranthPlot, NoShadowOffTheScreenOrAtOffsetZero) {
  struct Case { const char* where; float x1, x2, x3; int x, y; };
  for (const Case c : {Case{"right edge", 1, 0, 0, 319, 100}, Case{"bottom edge", 0, -1, 0, 160, 199},
                       Case{"corner, longest shadow", 1, -1, 1, 319, 199}, Case{"offset 0", 0, 0, -1, 160, 100}}) {
    SCOPED_TRACE(c.where);
    h.screen.clear_screen();
    const auto writes = h.screen.pixel_writes();
    plot(c.x1, c.x2, c.x3, 0);
    EXPECT_EQ(h.screen.pixel_writes(), writes + 1);  // the point only
    EXPECT_EQ(pixel(c.x, c.y), 129);
  }
}

// Points cycling through k pixels from iteration 1601 are given up in
// iteration 1651 + 10·k; the point of that iteration is still drawn.
TEST_F(MiranthPlot, GivesUpAfterTooFewNewPixels) {
  for (const int k : {1, 2, 7, 30}) {
    SCOPED_TRACE("cycle of " + std::to_string(k));
    h.program.start_trial();
    p().given_up = false;  // iterate_trial's part, done here by hand
    const std::int32_t expected = 1651 + 10 * k;
    const float fresh_x1 = -1 + k / 32.0f;  // a pixel outside the cycle
    for (p().n = 1601; p().n <= p().iteration_count; ++p().n) {
      const float x1 = p().n == expected ? fresh_x1 : -1 + ((p().n - 1601) % k) / 32.0f;
      plot(x1, 0, -1, 0);
      if (p().given_up) break;
    }
    EXPECT_TRUE(p().given_up);
    EXPECT_EQ(p().last_iteration, expected);
    EXPECT_EQ(p().n, p().iteration_count);
    EXPECT_EQ(p().new_pixel_count, k + 1);
    EXPECT_EQ(pixel(std::lrint((319 + 319 * fresh_x1) * 0.5), 100), 129);
  }
}

// A network with no output weights keeps every hidden output at 0: all its
// points fall on (160, 100).
TEST_F(MiranthPlot, NetworkOnOnePixelIsGivenUpInIteration1661) {
  h.program.start_trial();
  for (int i = 1; i <= 4; ++i) p().output_weights[i] = 0.0f;
  p().iterate_trial();
  EXPECT_TRUE(p().given_up);
  EXPECT_EQ(p().last_iteration, 1661);
  EXPECT_EQ(p().n, p().iteration_count + 1);
  EXPECT_EQ(p().new_pixel_count, 1);
  EXPECT_EQ(pixel(160, 100), 129);
  EXPECT_EQ(pixel(168, 108), 1);
  EXPECT_EQ(h.screen.pixel_writes(), 2u);
}

}  // namespace
}  // namespace miranth::testing
