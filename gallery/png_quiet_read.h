#pragma once
// Reading a PNG with libpng when a damaged file is only an answer, not a
// failure: a libpng error or warning ends the read quietly, as false.
#include <png.h>

#include <cstdio>

namespace gallery {

namespace png_quiet {
inline void error(png_structp png, png_const_charp) { png_longjmp(png, 1); }
inline void warning(png_structp, png_const_charp) {}
}  // namespace png_quiet

// Calls read(png, info) once `file` is open for libpng, and returns what it
// returns, or false when libpng fails anywhere. A failure jumps out of
// `read`, so it must make nothing whose destructor has to run: what it fills
// is made by the caller.
template <class Read>
bool read_png_quietly(std::FILE* file, Read&& read) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, png_quiet::error, png_quiet::warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file);
  const bool wanted = read(png, info);
  png_destroy_read_struct(&png, &info, nullptr);
  return wanted;
}

}  // namespace gallery
