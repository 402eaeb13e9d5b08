/*
 * Checks the 256 default colours, the rule for which entries may be loaded, and the widening of
 * 6-bit components to 8 bits.
 */
#include "services/palette.h"

#include <gtest/gtest.h>

namespace svc {
namespace {

struct EntryCase {
  int index, red, green, blue;
};

TEST(DefaultPalette, StandardEntries) {
  const auto& p = default_palette();
  // Samples from each stretch of the table: 16 to 31 run from black to white in greys, and 32, 104
  // and 176, 72 apart, are the same blue at 63, 28 and 16.
  for (const auto& c : {EntryCase{0, 0, 0, 0}, {1, 0, 0, 42}, {6, 42, 21, 0}, {7, 42, 42, 42}, {9, 21, 21, 63},
                        {15, 63, 63, 63}, {16, 0, 0, 0}, {23, 24, 24, 24}, {31, 63, 63, 63},
                        {32, 0, 0, 63}, {40, 63, 0, 0}, {44, 63, 63, 0}, {48, 0, 63, 0}, {55, 0, 16, 63},
                        {56, 31, 31, 63}, {104, 0, 0, 28}, {176, 0, 0, 16}, {247, 11, 12, 16},
                        {248, 0, 0, 0}, {255, 0, 0, 0}}) {
    EXPECT_EQ(red_of(p[c.index]), c.red) << c.index;
    EXPECT_EQ(green_of(p[c.index]), c.green) << c.index;
    EXPECT_EQ(blue_of(p[c.index]), c.blue) << c.index;
  }
  for (auto e : p) EXPECT_TRUE(is_loadable_entry(e));
}

TEST(PaletteEntry, Validation) {
  // -1 is no colour but the mark that leaves a register unchanged, so it is the one negative value
  // accepted here.
  EXPECT_TRUE(is_loadable_entry(-1));
  EXPECT_TRUE(is_loadable_entry(palette_entry(63, 63, 63)));
  EXPECT_FALSE(is_loadable_entry(palette_entry(64, 0, 0)));
  EXPECT_FALSE(is_loadable_entry(palette_entry(0, 64, 0)));
  EXPECT_FALSE(is_loadable_entry(palette_entry(0, 0, 64)));
  EXPECT_FALSE(is_loadable_entry(1 << 24));
  EXPECT_FALSE(is_loadable_entry(-2));
}

// 6-bit components to 8 bits, nearest: the ends exact, each step 4 or 5.
TEST(PaletteEntry, ComponentsToEightBits) {
  EXPECT_EQ(component_8bit(0), 0);
  EXPECT_EQ(component_8bit(63), 255);
  EXPECT_EQ(component_8bit(1), 4);    // 4.05
  EXPECT_EQ(component_8bit(31), 125);  // 125.48
  EXPECT_EQ(component_8bit(32), 130);  // 129.52
  for (int v = 1; v <= 63; ++v) {
    const int step = component_8bit(v) - component_8bit(v - 1);
    // 63 steps must add up to 255, which takes sixty steps of 4 and three of 5.
    EXPECT_TRUE(step == 4 || step == 5) << v;
  }
}

}  // namespace
}  // namespace svc
