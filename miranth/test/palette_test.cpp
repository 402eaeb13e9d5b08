// The fixed palette: white, shadow grey and three cosine waves whose
// components stay within 0 to 63 only when the cosine is taken in extended
// precision.
#include <gtest/gtest.h>

#include <cmath>

#include "miranth/test/miranth_test_support.h"
#include "services/palette.h"

namespace miranth::testing {
namespace {

class MiranthPalette : public ::testing::Test {
 protected:
  void SetUp() override { h.program.start(); }
  std::int32_t entry(int i) const { return h.program.palette_table[i]; }
  Harness h;
};

TEST_F(MiranthPalette, NamedEntriesHaveTheirColours) {
  struct Case { int index, red, green, blue; };
  for (const Case c : {Case{0, 63, 63, 63}, Case{1, 55, 55, 55}, Case{2, 14, 17, 63}, Case{128, 48, 47, 0},
                       Case{255, 15, 16, 63}}) {
    SCOPED_TRACE("entry " + std::to_string(c.index));
    EXPECT_EQ(svc::red_of(entry(c.index)), c.red);
    EXPECT_EQ(svc::green_of(entry(c.index)), c.green);
    EXPECT_EQ(svc::blue_of(entry(c.index)), c.blue);
    EXPECT_EQ(entry(c.index), svc::palette_entry(c.red, c.green, c.blue));
  }
}

// Just above a multiple of 2π the extended cosine is below 1 and the component
// rounds down to 63; a single-precision cosine is exactly 1 there and gives 64.
TEST_F(MiranthPalette, ComponentsNearTwoPiAre63Not64) {
  struct Case { int index; float phase; int (*component)(std::int32_t); };
  for (const Case c : {Case{85, 4.1888f, svc::green_of}, Case{170, 2.0944f, svc::red_of},
                       Case{255, 0.0f, svc::blue_of}}) {
    SCOPED_TRACE("entry " + std::to_string(c.index));
    EXPECT_EQ(c.component(entry(c.index)), 63);
    const float single_t = static_cast<float>(c.index) * 0.02464f;
    const float single_cos = std::cos(single_t + c.phase);
    EXPECT_EQ(std::floor(32.0f + 32.0f * single_cos), 64.0f) << "not a critical index for a single cosine";
  }
}

TEST_F(MiranthPalette, EveryEntryIsLoadable) {
  ASSERT_EQ(h.program.palette_table.size(), 256u);
  for (int i = 0; i < 256; ++i) {
    EXPECT_TRUE(svc::is_loadable_entry(entry(i))) << "entry " << i;
    EXPECT_NE(entry(i), -1) << "entry " << i;
  }
}

TEST_F(MiranthPalette, TableCrcMatchesTheReferenceLayout) {
  svc::PaletteEntries table{};
  std::copy(h.program.palette_table.begin(), h.program.palette_table.end(), table.begin());
  EXPECT_EQ(palette_crc32(table), 0x190c5d80u);
}

TEST_F(MiranthPalette, EveryTrialLoadsTheSameTable) {
  EXPECT_EQ(h.screen.registers(), svc::default_palette());  // not loaded before the first trial
  for (int trial = 0; trial < 2; ++trial) {
    h.program.start_trial();
    for (int i = 0; i < 256; ++i) ASSERT_EQ(h.screen.registers()[i], entry(i)) << "register " << i;
    h.program.iterate_trial();
  }
}

// A component of 64 would stop the palette load, and the fault names the
// operation that loads it.
TEST_F(MiranthPalette, UnloadableEntryFaultsInStartTrial) {
  h.program.palette_table[85] = svc::palette_entry(0, 64, 0);
  try {
    h.program.start_trial();
    FAIL() << "no fault";
  } catch (const svc::Fault& fault) {
    EXPECT_EQ(fault.message(), "Illegal function call");
    EXPECT_EQ(fault.place(), "start_trial");
  }
  EXPECT_EQ(h.screen.registers(), svc::default_palette());
}

}  // namespace
}  // namespace miranth::testing
