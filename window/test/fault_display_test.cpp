#include "window/fault_display.h"

#include <gtest/gtest.h>

#include "window/bitmap_font.h"

namespace window {
namespace {

TEST(PictureRect, FourByThreeCentredWithBlackMargins) {
  struct Case {
    int w, h;
    Rect expected;
  };
  const Case cases[] = {
      {1280, 960, {0, 0, 1280, 960}},    // exactly 4:3: no margin
      {1600, 960, {160, 0, 1280, 960}},  // wider: margins left and right
      {1280, 1200, {0, 120, 1280, 960}}, // taller: margins above and below
      {320, 240, {0, 0, 320, 240}},
      {1921, 1080, {240, 0, 1440, 1080}},
      {0, 100, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(picture_rect(c.w, c.h), c.expected) << c.w << "x" << c.h;
}

TEST(ReportLines, SplitsAtNewlinesKeepingTheEmptyLine) {
  EXPECT_EQ(report_lines("Overflow in module m at address p\n\nHit any key to return to system\n"),
            (std::vector<std::string>{"Overflow in module m at address p", "", "Hit any key to return to system"}));
  EXPECT_EQ(report_lines("a"), (std::vector<std::string>{"a"}));
  EXPECT_TRUE(report_lines("").empty());
}

class FaultTextLayoutTest : public ::testing::Test {
 protected:
  const std::vector<std::string> lines = {
      "Illegal function call in module vortell at address set_graphics_mode", "",
      "Hit any key to return to system"};
};

TEST_F(FaultTextLayoutTest, TextFitsThePictureAndLiesInItsBox) {
  for (const Rect picture : {Rect{0, 0, 1280, 960}, Rect{160, 0, 1280, 960}, Rect{0, 0, 480, 360}}) {
    const FaultTextLayout layout = layout_fault_text(lines, picture);
    const Rect& b = layout.box;
    EXPECT_EQ(b.x, picture.x);
    EXPECT_EQ(b.y, picture.y);
    EXPECT_LE(b.w, picture.w);
    EXPECT_LE(b.h, picture.h);
    ASSERT_FALSE(layout.dots.empty());
    for (const Rect& d : layout.dots) {
      EXPECT_GE(d.x, b.x);
      EXPECT_GE(d.y, b.y);
      EXPECT_LE(d.x + d.w, b.x + b.w);
      EXPECT_LE(d.y + d.h, b.y + b.h);
    }
  }
}

// Readable at the window's size: the dots grow with the window, 1.2 as tall as wide.
TEST_F(FaultTextLayoutTest, DotsScaleWithTheWindow) {
  const FaultTextLayout big = layout_fault_text(lines, {0, 0, 1280, 960});
  const FaultTextLayout small = layout_fault_text(lines, {0, 0, 480, 360});
  // 70 cells of 6 dots (68 characters and a margin each side) across the picture.
  EXPECT_EQ(big.dots.front().w, 3);
  EXPECT_EQ(big.dots.front().h, 4);  // 3.6 to the nearest whole pixel
  EXPECT_EQ(small.dots.front().w, 1);
  EXPECT_EQ(layout_fault_text(lines, {0, 0, 2560, 1920}).dots.front().w, 6);
  EXPECT_EQ(layout_fault_text(lines, {0, 0, 2560, 1920}).dots.front().h, 7);
  EXPECT_EQ(big.dots.size(), small.dots.size());
}

// The dots are the glyphs' lit cells, character by character.
TEST_F(FaultTextLayoutTest, DotsAreTheGlyphsOfTheText) {
  std::size_t lit = 0;
  for (const std::string& line : lines)
    for (char c : line)
      for (auto row : glyph_of(c)) lit += __builtin_popcount(row);
  const FaultTextLayout layout = layout_fault_text(lines, {0, 0, 1280, 960});
  EXPECT_EQ(layout.dots.size(), lit);
  // 'I' opens the first line, one cell in from the corner: its top row is
  // three dots from column 1 of its cell.
  const Rect& first = layout.dots.front();
  EXPECT_EQ(first.x, 6 * 3 + 1 * 3);
  EXPECT_EQ(first.y, 10 * 4);
}

}  // namespace
}  // namespace window
