/*
 * Drives the in-memory screen through its pixel, palette, key and program-end calls, and reads the
 * effects back from its pixel array, registers and write counter. Positions off the 320 by 200
 * screen are ignored quietly, whereas a bad palette is refused with a fault. Pixel calls take
 * either 16-bit integers or singles, and the singles are rounded to nearest with ties to even.
 */
#include "services/memory_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace svc {
namespace {

TEST(MemoryScreen, PixelsOffTheScreenReadMinusOneAndDrawNothing) {
  MemoryScreen s;
  s.set_graphics_mode();
  struct P { int x, y; };
  for (const auto& p : {P{320, 0}, P{-1, 5}, P{0, 200}, P{-32768, -32768}, P{32767, 100}}) {
    // The casts select the integer overloads; the next tests use singles to reach the rounding
    // ones.
    const auto x = static_cast<std::int16_t>(p.x), y = static_cast<std::int16_t>(p.y);
    EXPECT_EQ(s.read_pixel(x, y), -1);
    s.set_pixel(x, y, 9);
  }
  // The counter shows that nothing was written at all, which the pixel values alone could not
  // prove.
  EXPECT_EQ(s.pixel_writes(), 0u);
  for (auto v : s.pixels()) ASSERT_EQ(v, 0);
  s.set_pixel(std::int16_t{319}, std::int16_t{199}, 200);
  EXPECT_EQ(s.read_pixel(std::int16_t{319}, std::int16_t{199}), 200);
}

TEST(MemoryScreen, RealCoordinatesRoundHalvesToEven) {
  MemoryScreen s;
  s.set_pixel(0.5f, 0.0f, 3);   // pixel 0
  s.set_pixel(1.5f, 0.0f, 4);   // pixel 2
  s.set_pixel(2.5f, 1.5f, 5);   // pixel (2, 2)
  EXPECT_EQ(s.pixels()[0], 3);
  EXPECT_EQ(s.pixels()[1], 0);
  EXPECT_EQ(s.pixels()[2], 4);
  // Pixels are stored row by row, so (2, 2) is element 642.
  EXPECT_EQ(s.pixels()[2 * 320 + 2], 5);
  EXPECT_EQ(s.read_pixel(319.5f, 0.0f), -1);  // rounds to 320
  EXPECT_EQ(s.read_pixel(-0.5f, 0.0f), 3);     // rounds to -0, on the screen
  EXPECT_EQ(s.read_pixel(0.0f, 199.5f), -1);
  // Both coordinates round down to the last pixel, (319, 199), which is on the screen and still 0.
  EXPECT_EQ(s.read_pixel(319.49998f, 199.49998f), 0);
}

TEST(MemoryScreen, FarPositionsAreOffTheScreenNotAFault) {
  MemoryScreen s;
  const float inf = std::numeric_limits<float>::infinity();
  // Neither 3e9 nor the values after it fit a 32-bit integer, and NaN fails ordinary comparisons.
  // Where to_int16 would fault, the screen must treat them as outside.
  for (float v : {3e9f, -3e9f, 3.0e38f, inf, -inf, std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_EQ(s.read_pixel(v, 10.0f), -1);
    EXPECT_EQ(s.read_pixel(10.0f, v), -1);
    s.set_pixel(v, v, 7);
  }
  EXPECT_EQ(s.pixel_writes(), 0u);
}

TEST(MemoryScreen, ModeClearAndPaletteReset) {
  MemoryScreen s;
  s.set_pixel(std::int16_t{5}, std::int16_t{5}, 7);
  std::vector<std::int32_t> entries(256, palette_entry(1, 2, 3));
  s.load_palette(entries);
  s.clear_screen();
  EXPECT_EQ(s.pixels()[5 * 320 + 5], 0);
  EXPECT_EQ(s.registers()[17], palette_entry(1, 2, 3));  // clear keeps the palette
  s.reset_palette();
  EXPECT_EQ(s.registers(), default_palette());
  // The pixel and the palette are both changed again so that setting the mode has both to reset.
  s.set_pixel(std::int16_t{5}, std::int16_t{5}, 7);
  s.load_palette(entries);
  s.set_graphics_mode();
  EXPECT_EQ(s.pixels()[5 * 320 + 5], 0);
  EXPECT_EQ(s.registers(), default_palette());
}

TEST(LoadPalette, MinusOneKeepsARegister) {
  MemoryScreen s;
  std::vector<std::int32_t> entries(256, -1);
  entries[3] = palette_entry(63, 0, 63);
  s.load_palette(entries);
  EXPECT_EQ(s.registers()[3], palette_entry(63, 0, 63));
  EXPECT_EQ(s.registers()[4], default_palette()[4]);
}

TEST(LoadPalette, UsesTheElementsFromTheGivenOne) {
  MemoryScreen s;
  std::vector<std::int32_t> entries(300, palette_entry(0, 0, 1));
  entries[44] = palette_entry(9, 9, 9);
  // 300 - 44 leaves exactly the 256 entries a load needs: entry 44 goes to register 0 and entry
  // 299 to register 255.
  s.load_palette(std::span(entries).subspan(44));
  EXPECT_EQ(s.registers()[0], palette_entry(9, 9, 9));
  EXPECT_EQ(s.registers()[255], palette_entry(0, 0, 1));
}

TEST(LoadPalette, RefusesAndChangesNothing) {
  struct Case {
    std::size_t size;
    std::size_t bad_at;
    std::int32_t bad;
  };
  // With the bad entry last, 255 good ones come before it, so the whole palette has to be checked
  // before a register is written. In the two short cases the size itself is the reason for
  // refusal.
  for (const auto& c : {Case{256, 255, palette_entry(64, 0, 0)}, Case{256, 0, palette_entry(0, 0, 64)},
                        Case{256, 100, 1 << 30}, Case{256, 7, -2}, Case{255, 0, 0}, Case{0, 0, 0}}) {
    MemoryScreen s;
    std::vector<std::int32_t> entries(c.size, palette_entry(5, 5, 5));
    if (c.bad_at < c.size) entries[c.bad_at] = c.bad;
    try {
      s.load_palette(entries);
      ADD_FAILURE() << "accepted " << c.size << " / " << c.bad;
    } catch (const Fault& f) {
      EXPECT_EQ(f.message(), kIllegalFunctionCall);
    }
    // Register 0 is black by default, so even one loaded (5, 5, 5) would show up here.
    EXPECT_EQ(s.registers(), default_palette());
  }
}

TEST(MemoryScreen, KeysQueueInOrder) {
  MemoryScreen s;
  EXPECT_EQ(s.poll_key(), "");
  s.push_key("a");
  // The explicit length keeps the leading zero byte; built from the bare literal, the string would
  // be empty.
  s.push_key(std::string("\0H", 2));
  EXPECT_EQ(s.poll_key(), "a");
  EXPECT_EQ(s.poll_key(), std::string("\0H", 2));
  EXPECT_EQ(s.poll_key(), "");
}

TEST(MemoryScreen, EndProgramEndsTheRun) {
  MemoryScreen s;
  // The call leaves by an exception, so code after it in a run is not reached.
  EXPECT_THROW(s.end_program(), ProgramEnded);
}

}  // namespace
}  // namespace svc
