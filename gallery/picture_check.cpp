/*
 * Decides whether a PNG on disk is the picture that its digests describe. decode reads the file
 * under read_png_quietly and accepts only the format, size limit and colours that the PNG writer
 * produces; png_shows_screen then brings a scaled picture back to one pixel per screen pixel and
 * compares the CRC-32s of screen and palette. A missing, damaged or different file gives false,
 * not an exception.
 */
#include "gallery/picture_check.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "frontend/monitor_shape.h"
#include "services/screen.h"
#include "frontend/screen_digest.h"
#include "gallery/png_quiet_read.h"

namespace gallery {
namespace {

constexpr int kW = svc::Screen::kWidth, kH = svc::Screen::kHeight;

// The 6-bit component each 8-bit one a PNG holds came from, −1 for none.
const std::array<int, 256>& component_6bit() {
  // Inverts component_8bit by running it over the 64 possible values. By the rule (v·255 + 31) /
  // 63, v = 1 gives 4 and v = 2 gives 8, so entry 4 holds 1, entry 8 holds 2, and 5 to 7 stay −1.
  static const std::array<int, 256> table = [] {
    std::array<int, 256> t;
    t.fill(-1);
    for (int v = 0; v < 64; ++v) t[svc::component_8bit(v)] = v;
    return t;
  }();
  return table;
}

// Made by the caller of decode and not inside its callback: a libpng failure jumps out of the
// callback, and the vector's destructor must still run.
struct Decoded {
  std::vector<png_byte> pixels;  // the picture's rows, as written
  png_uint_32 width = 0, height = 0;
  svc::PaletteEntries registers{};
};

// The picture of `file`, when it is a whole 8-bit paletted PNG of 256 colours.
bool decode(std::FILE* file, Decoded& out) {
  return read_png_quietly(file, [&](png_structp png, png_infop info) {
    png_read_info(png, info);
    png_colorp colours = nullptr;
    int count = 0;
    out.width = png_get_image_width(png, info);
    out.height = png_get_image_height(png, info);
    // The size limit, that of the largest scale, is tested before any pixels are allocated, so a
    // damaged header cannot ask for a huge buffer.
    const bool plain = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE && png_get_bit_depth(png, info) == 8 &&
                       png_get_interlace_type(png, info) == PNG_INTERLACE_NONE &&
                       png_get_PLTE(png, info, &colours, &count) && count == svc::kPaletteSize &&
                       out.width <= 8u * 320 && out.height <= 8u * 240;
    bool known = plain;
    for (int k = 0; known && k < count; ++k) {
      const int r = component_6bit()[colours[k].red], g = component_6bit()[colours[k].green],
                b = component_6bit()[colours[k].blue];
      // One component that no 6-bit value produces rejects the file; the palette could not be
      // turned back into registers.
      known = r >= 0 && g >= 0 && b >= 0;
      if (known) out.registers[k] = svc::palette_entry(r, g, b);
    }
    if (known) {
      out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
      for (png_uint_32 row = 0; row < out.height; ++row) png_read_row(png, out.pixels.data() + row * out.width, nullptr);
      png_read_end(png, nullptr);  // the checksums to the end of the image data
    }
    return known;
  });
}

}  // namespace

bool png_shows_screen(const std::filesystem::path& png, int scale, std::string_view screen_crc32,
                      std::string_view palette_crc32) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(png.c_str(), "rb"), std::fclose);
  Decoded picture;
  if (!file || !decode(file.get(), picture)) return false;
  // 320 x 200 becomes 640 x 480 at scale 2: the width doubles, but the rows grow by 2.4.
  const png_uint_32 width = scale ? scale * kW : kW, height = scale ? scale * 240 : kH;
  if (picture.width != width || picture.height != height) return false;
  // Scaled, the screen is the first pixel of each block, and each row of a
  // block must be the screen's row widened, as the writer writes it.
  std::vector<unsigned char> screen;
  if (!scale) {
    screen = std::move(picture.pixels);
  } else {
    screen.resize(static_cast<std::size_t>(kW) * kH);
    std::vector<png_byte> widened(width);
    for (int y = 0; y < kH; ++y) {
      // Row blocks are not all equally high (at scale 1, 200 rows fill 240), so their bounds come
      // from monitor_start, as in the writer.
      const png_byte* first = picture.pixels.data() + static_cast<std::size_t>(svc::monitor_start(0, y, height, kH)) * width;
      for (int x = 0; x < kW; ++x) {
        const int left = svc::monitor_start(0, x, width, kW), right = svc::monitor_start(0, x + 1, width, kW);
        screen[static_cast<std::size_t>(y) * kW + x] = first[left];
        std::fill(widened.begin() + left, widened.begin() + right, first[left]);
      }
      // The CRC-32 covers just the first pixel of each block. Without this comparison a change
      // elsewhere in a block would go unnoticed.
      for (int r = svc::monitor_start(0, y, height, kH); r < svc::monitor_start(0, y + 1, height, kH); ++r)
        if (!std::equal(widened.begin(), widened.end(), picture.pixels.begin() + static_cast<std::ptrdiff_t>(r) * width))
          return false;
    }
  }
  return svc::crc32_text(svc::crc32_of(screen.data(), screen.size())) == screen_crc32 &&
         svc::crc32_text(svc::palette_crc32(picture.registers)) == palette_crc32;
}

}  // namespace gallery
