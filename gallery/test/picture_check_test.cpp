// What vouches for an atlas's picture: the PNG the writer wrote checks
// against its screen's digests; a damaged, replaced or rescaled file, or
// digests of another picture, do not.
#include "gallery/picture_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "gallery/test/atlas_fixture.h"
#include "services/memory_screen.h"
#include "gallery/test/png_reader.h"
#include "gallery/png_writer.h"
#include "frontend/screen_digest.h"

namespace gallery::testing {
namespace {

namespace fs = std::filesystem;

// A screen with a pattern of colours and a palette of its own.
void pattern(svc::MemoryScreen& screen, int salt) {
  for (std::int16_t y = 0; y < 200; ++y)
    for (std::int16_t x = 0; x < 320; ++x) screen.set_pixel(x, y, (x * 7 + y * 3 + salt) % 256);
  std::vector<std::int32_t> palette(256);
  for (int k = 0; k < 256; ++k) palette[k] = svc::palette_entry((k + salt) % 64, k / 4, 63 - k % 64);
  screen.load_palette(palette);
}

class PictureCheck : public TemporaryDirectoryTest {};

TEST_F(PictureCheck, TheWrittenPictureChecksAndADamagedOrOtherOneDoesNot) {
  svc::MemoryScreen screen, other;
  pattern(screen, 0);
  pattern(other, 1);
  const std::string screen_crc = svc::crc32_text(svc::screen_crc32(screen));
  const std::string palette_crc = svc::crc32_text(svc::palette_crc32(screen.registers()));
  for (const int scale : {0, 2}) {
    SCOPED_TRACE("scale " + std::to_string(scale));
    const fs::path png = dir() / ("picture-" + std::to_string(scale) + ".png");
    write_png(png.string(), screen, scale);
    const std::string whole = read_file(png);
    EXPECT_TRUE(png_shows_screen(png, scale, screen_crc, palette_crc));
    // The digests of another picture; the right file at another scale.
    EXPECT_FALSE(png_shows_screen(png, scale, svc::crc32_text(svc::screen_crc32(other)), palette_crc));
    EXPECT_FALSE(png_shows_screen(png, scale, screen_crc, svc::crc32_text(svc::palette_crc32(other.registers()))));
    EXPECT_FALSE(png_shows_screen(png, scale ? 0 : 1, screen_crc, palette_crc));
    EXPECT_FALSE(png_shows_screen(dir() / "none.png", scale, screen_crc, palette_crc));

    struct Damage {
      const char* what;
      std::function<std::string(std::string)> done;
    };
    const Damage damages[] = {
        {"empty", [](std::string) { return std::string(); }},
        {"truncated", [](std::string png) { return png.substr(0, png.size() / 2); }},
        {"without its end", [](std::string png) { return png.substr(0, png.size() - 12); }},
        {"a byte of its image data changed", [](std::string png) { png[png.size() / 2] ^= 0x10; return png; }},
        {"not a PNG", [](std::string png) { return "GIF89a" + png.substr(6); }},
        {"another picture", [&](std::string) {
           write_png((dir() / "other.png").string(), other, scale);
           return read_file(dir() / "other.png");
         }},
    };
    for (const Damage& damage : damages) {
      write_file(png, damage.done(whole));
      EXPECT_FALSE(png_shows_screen(png, scale, screen_crc, palette_crc)) << damage.what;
    }
  }
}

// Writes an indexed PNG of these pixels and palette as they are.
void write_indexed_png(const fs::path& file, const PngImage& image) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.c_str(), "wb"), std::fclose);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, out.get());
  png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, image.palette.data(), static_cast<int>(image.palette.size()));
  png_write_info(png, info);
  for (png_uint_32 row = 0; row < image.height; ++row)
    png_write_row(png, image.pixels.data() + row * image.width);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
}

// A scaled picture is its screen only when each block is one colour: a pixel
// changed within a block, the block's first (the screen's) as it was, does
// not check; nor does a palette colour that no 6-bit component gives.
TEST_F(PictureCheck, EveryPixelOfAScaledBlockAndEveryColourCounts) {
  svc::MemoryScreen screen;
  pattern(screen, 0);
  const std::string screen_crc = svc::crc32_text(svc::screen_crc32(screen));
  const std::string palette_crc = svc::crc32_text(svc::palette_crc32(screen.registers()));
  const fs::path png = dir() / "blocks.png";
  write_png(png.string(), screen, 2);
  const PngImage written = read_png(png.string());
  write_indexed_png(png, written);  // rewritten as it is: still the screen
  EXPECT_TRUE(png_shows_screen(png, 2, screen_crc, palette_crc));

  PngImage block = written;
  block.pixels[21 * block.width + 21] ^= 1;  // in the block of screen pixel (10, 8), not its first (20, 20)
  write_indexed_png(png, block);
  EXPECT_FALSE(png_shows_screen(png, 2, screen_crc, palette_crc));

  PngImage colour = written;
  colour.palette[5].red = colour.palette[5].red == 255 ? 254 : colour.palette[5].red + 1;
  write_indexed_png(png, colour);
  EXPECT_FALSE(png_shows_screen(png, 2, screen_crc, palette_crc));
}

}  // namespace
}  // namespace gallery::testing
