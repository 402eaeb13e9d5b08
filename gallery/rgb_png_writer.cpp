#include "gallery/rgb_png_writer.h"

#include <png.h>
#include <zlib.h>

#include "gallery/replace_file.h"

namespace gallery {
namespace {

void quiet_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void quiet_warning(png_structp, png_const_charp) {}

// Row `y` of the picture as the PNG holds it, into `row`.
void pack_row(const RgbPicture& picture, int y, std::vector<png_byte>& row) {
  const std::size_t components = static_cast<std::size_t>(picture.width) * 3;
  const std::uint16_t* line = picture.rgb.data() + y * components;
  for (std::size_t k = 0; k < components; ++k) {
    if (picture.depth == 16) {  // PNG's samples are big-endian
      row[2 * k] = static_cast<png_byte>(line[k] >> 8);
      row[2 * k + 1] = static_cast<png_byte>(line[k] & 0xFF);
    } else {
      row[k] = static_cast<png_byte>(line[k]);
    }
  }
}

std::vector<png_byte> row_buffer(const RgbPicture& picture) {
  return std::vector<png_byte>(static_cast<std::size_t>(picture.width) * 3 * (picture.depth == 16 ? 2 : 1));
}

// The row and the text chunks are made by the caller: nothing here is built
// between setjmp and the longjmp of a failure.
bool write_to(std::FILE* file, const RgbPicture& picture, std::vector<png_text>& chunks, std::vector<png_byte>& row) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, quiet_error, quiet_warning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, picture.width, picture.height, picture.depth, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_text(png, info, chunks.data(), static_cast<int>(chunks.size()));
  png_write_info(png, info);
  for (int y = 0; y < picture.height; ++y) {
    pack_row(picture, y, row);
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::uint32_t rgb_crc32(const RgbPicture& picture) {
  std::vector<png_byte> row = row_buffer(picture);
  uLong crc = crc32(0L, Z_NULL, 0);
  for (int y = 0; y < picture.height; ++y) {
    pack_row(picture, y, row);
    crc = crc32(crc, row.data(), static_cast<uInt>(row.size()));
  }
  return static_cast<std::uint32_t>(crc);
}

void write_rgb_png(const std::string& path, const RgbPicture& picture,
                   const std::vector<std::pair<std::string, std::string>>& text) {
  std::vector<png_text> chunks(text.size());
  for (std::size_t k = 0; k < text.size(); ++k) {
    chunks[k].compression = PNG_TEXT_COMPRESSION_NONE;
    chunks[k].key = const_cast<char*>(text[k].first.c_str());
    chunks[k].text = const_cast<char*>(text[k].second.c_str());
  }
  std::vector<png_byte> row = row_buffer(picture);
  replace_file_by(path, [&](std::FILE* file) { return write_to(file, picture, chunks, row); });
}

}  // namespace gallery
