/*
 * Writes a screen as a 256-colour PNG through libpng. write_png gives replace_file_by a callback
 * that runs write_to on the open file; write_to sends the header, the palette and then the rows,
 * widened and repeated when a scale is given, and answers false on a libpng failure. The picture
 * check reads back this same layout, so the two must change together.
 */
#include "gallery/png_writer.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "frontend/monitor_shape.h"
#include "gallery/replace_file.h"

namespace gallery {
namespace {

constexpr int kW = svc::Screen::kWidth, kH = svc::Screen::kHeight;

// libpng's failures end the write quietly; the caller reports them in one line.
void quiet_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }
// Prints nothing and returns, so the write goes on after a warning.
void quiet_warning(png_structp, png_const_charp) {}

// Writes the PNG to an open file; false when libpng or the file failed.
bool write_to(std::FILE* file, const svc::Screen& screen, int scale) {
  const int width = scale ? scale * kW : kW, height = scale ? scale * 240 : kH;  // 4:3
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, quiet_error, quiet_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Made before setjmp, so that a jump back from libpng leaves it alive and the return destroys it
  // as usual.
  std::vector<png_byte> row(static_cast<std::size_t>(width));
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // All the entries are written, used or not: the check accepts only a palette of kPaletteSize
  // colours.
  png_color colours[svc::kPaletteSize];
  for (int k = 0; k < svc::kPaletteSize; ++k) {
    const auto e = screen.registers()[k];
    colours[k] = {svc::component_8bit(svc::red_of(e)), svc::component_8bit(svc::green_of(e)),
                  svc::component_8bit(svc::blue_of(e))};
  }
  png_set_PLTE(png, info, colours, svc::kPaletteSize);
  png_write_info(png, info);
  for (int y = 0; y < kH; ++y) {
    const png_byte* line = screen.pixels().data() + y * kW;
    if (!scale) {
      // The cast is for libpng's signature; png_write_row does not change the row.
      png_write_row(png, const_cast<png_bytep>(line));
      continue;
    }
    for (int x = 0; x < kW; ++x)
      std::fill(row.begin() + svc::monitor_start(0, x, width, kW), row.begin() + svc::monitor_start(0, x + 1, width, kW),
                line[x]);
    // The widened row is built once and written for each output row of its block; the blocks
    // together must give exactly `height` rows.
    for (int r = svc::monitor_start(0, y, height, kH); r < svc::monitor_start(0, y + 1, height, kH); ++r)
      png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

void write_png(const std::string& path, const svc::Screen& screen, int scale) {
  replace_file_by(path, [&](std::FILE* file) { return write_to(file, screen, scale); });
}

}  // namespace gallery
