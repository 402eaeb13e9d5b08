/*
 * Opens the file, lets libpng parse the header and palette, then reads the rows into one buffer. A
 * file that can't be opened and one that libpng rejects both come back as an empty image of width
 * 0, with no exception, so a test notices only by checking the size or contents.
 */
#pragma once
// Reads an indexed PNG back, for tests of what the PNG writer wrote.
#include <png.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace gallery::testing {

// Reads an indexed PNG back: its palette and its pixel indices.
struct PngImage {
  std::vector<png_color> palette;
  // One byte per pixel, rows top to bottom: pixel (x, y) is at y * width + x.
  std::vector<unsigned char> pixels;
  png_uint_32 width = 0, height = 0;
};

inline PngImage read_png(const std::string& path) {
  PngImage image;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) return image;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports an error by jumping back here, and whatever was read by then is dropped.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return PngImage{};
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  image.width = png_get_image_width(png, info);
  image.height = png_get_image_height(png, info);
  png_colorp colours = nullptr;
  int count = 0;
  // The palette belongs to info, so it is copied out before the read struct is destroyed.
  if (png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE && png_get_PLTE(png, info, &colours, &count))
    image.palette.assign(colours, colours + count);
  image.pixels.resize(image.width * image.height);
  for (png_uint_32 row = 0; row < image.height; ++row) png_read_row(png, image.pixels.data() + row * image.width, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}

}  // namespace gallery::testing
