#include "png_writer.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "monitor_shape.h"

namespace gallery {
namespace {

constexpr int kW = svc::Screen::kWidth, kH = svc::Screen::kHeight;

// libpng's failures end the write quietly; the caller reports them in one line.
void quiet_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }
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
  std::vector<png_byte> row(static_cast<std::size_t>(width));
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color colours[svc::kPaletteSize];
  const auto to8 = [](int v) { return static_cast<png_byte>((v * 255 + 31) / 63); };
  for (int k = 0; k < svc::kPaletteSize; ++k) {
    const auto e = screen.registers()[k];
    colours[k] = {to8(svc::red_of(e)), to8(svc::green_of(e)), to8(svc::blue_of(e))};
  }
  png_set_PLTE(png, info, colours, svc::kPaletteSize);
  png_write_info(png, info);
  for (int y = 0; y < kH; ++y) {
    const png_byte* line = screen.pixels().data() + y * kW;
    if (!scale) {
      png_write_row(png, const_cast<png_bytep>(line));
      continue;
    }
    for (int x = 0; x < kW; ++x)
      std::fill(row.begin() + svc::monitor_start(0, x, width, kW), row.begin() + svc::monitor_start(0, x + 1, width, kW),
                line[x]);
    for (int r = svc::monitor_start(0, y, height, kH); r < svc::monitor_start(0, y + 1, height, kH); ++r)
      png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

void write_png(const std::string& path, const svc::Screen& screen, int scale) {
  const std::filesystem::path place(path);
  const std::filesystem::path temporary = place.parent_path() / ("." + place.filename().string() + ".tmp");
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
  errno = 0;
  bool written = write_to(file, screen, scale);
  written = std::fflush(file) == 0 && !std::ferror(file) && written;
  int error = errno;
  written = std::fclose(file) == 0 && written;
  if (!error) error = errno;
  std::error_code renamed;
  if (written) std::filesystem::rename(temporary, place, renamed);
  if (!written || renamed) {
    std::remove(temporary.c_str());
    throw std::runtime_error("cannot write " + path + ": " +
                             (renamed ? renamed.message() : std::string(error ? std::strerror(error) : "write failed")));
  }
}

}  // namespace gallery
