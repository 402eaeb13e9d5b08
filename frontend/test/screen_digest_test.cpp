// The digests that name a picture: the same bytes give the records' values.
#include "frontend/screen_digest.h"

#include <gtest/gtest.h>

#include "services/memory_screen.h"

namespace svc {
namespace {

TEST(ScreenDigest, CrcsOfTheScreenAndThePalette) {
  MemoryScreen screen;
  EXPECT_EQ(screen_crc32(screen), 0x7dc291abu);  // 64000 zero indices
  EXPECT_EQ(palette_crc32(screen.registers()), 0xff44cf88u);
  screen.set_pixel(std::int16_t{319}, std::int16_t{199}, 1);
  EXPECT_NE(screen_crc32(screen), 0x7dc291abu);
  // Red, green, blue in that order: a swap changes the digest.
  PaletteEntries registers{};
  registers[0] = palette_entry(1, 2, 3);
  PaletteEntries swapped{};
  swapped[0] = palette_entry(3, 2, 1);
  EXPECT_NE(palette_crc32(registers), palette_crc32(swapped));
  EXPECT_EQ(crc32_text(0x1au), "0000001a");
  EXPECT_EQ(crc32_text(0xff44cf88u), "ff44cf88");
}

}  // namespace
}  // namespace svc
