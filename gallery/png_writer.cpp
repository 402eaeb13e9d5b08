#include "png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace gallery {

void write_png(const std::string& path, const svc::Screen& screen) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
  if (!file) throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("cannot write " + path + ": out of memory");
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("cannot write " + path);
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, svc::Screen::kWidth, svc::Screen::kHeight, 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[svc::kPaletteSize];
  const auto to8 = [](int v) { return static_cast<png_byte>((v * 255 + 31) / 63); };
  for (int k = 0; k < svc::kPaletteSize; ++k) {
    const auto e = screen.registers()[k];
    colours[k] = {to8(svc::red_of(e)), to8(svc::green_of(e)), to8(svc::blue_of(e))};
  }
  png_set_PLTE(png, info, colours, svc::kPaletteSize);
  png_write_info(png, info);
  for (int row = 0; row < svc::Screen::kHeight; ++row)
    png_write_row(png, const_cast<png_bytep>(screen.pixels().data() + row * svc::Screen::kWidth));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  if (std::fflush(file.get()) != 0) throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
}

}  // namespace gallery
