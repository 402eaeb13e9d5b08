/*
 * Decides whether a PNG on disk is the poster its record describes. png_shows_poster opens the
 * file and makes the row buffer; rows_crc32 checks format, size and text, then sums the rows one
 * at a time, so that a large poster needs memory for a single row. A file that cannot be opened or
 * decoded gives false.
 */
#include "gallery/poster_check.h"

#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <memory>

#include "frontend/screen_digest.h"
#include "gallery/png_quiet_read.h"

namespace gallery {
namespace {

using TextChunks = std::vector<std::pair<std::string, std::string>>;

// Sees only the text chunks ahead of the image data, as png_read_info stops there. Its strings are
// gone before the next row is read, so no libpng jump can skip their destructors.
bool same_text(png_structp png, png_infop info, const TextChunks& text) {
  png_textp chunks = nullptr;
  const int count = png_get_text(png, info, &chunks, nullptr);
  if (count != static_cast<int>(text.size())) return false;
  for (int k = 0; k < count; ++k)
    if (chunks[k].key != text[k].first || std::string(chunks[k].text, chunks[k].text_length) != text[k].second)
      return false;
  return true;
}

// The CRC-32 of the rows of `file` when it is a whole 8-bit RGB PNG of `size`
// with these text chunks; false otherwise. `row` is made by the caller.
bool rows_crc32(std::FILE* file, const PosterSize& size, const TextChunks& text, std::vector<png_byte>& row,
                uLong& crc) {
  return read_png_quietly(file, [&](png_structp png, png_infop info) {
    png_read_info(png, info);
    const bool plain = png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB && png_get_bit_depth(png, info) == 8 &&
                       png_get_interlace_type(png, info) == PNG_INTERLACE_NONE &&
                       png_get_image_width(png, info) == static_cast<png_uint_32>(size.width) &&
                       png_get_image_height(png, info) == static_cast<png_uint_32>(size.height) &&
                       same_text(png, info, text);
    // Must come before the rows are read: `row` is sized for size.width, and a wider picture would
    // run past its end.
    if (!plain) return false;
    crc = crc32(0L, Z_NULL, 0);
    for (int y = 0; y < size.height; ++y) {
      png_read_row(png, row.data(), nullptr);
      // Carrying the sum from row to row gives the CRC-32 of all the rows joined together.
      crc = crc32(crc, row.data(), static_cast<uInt>(row.size()));
    }
    png_read_end(png, nullptr);  // the checksums to the end of the image data
    return true;
  });
}

}  // namespace

// The parameter crc32 is the expected text and hides zlib's function of that name here.
bool png_shows_poster(const std::filesystem::path& png, const PosterSize& size, std::string_view crc32,
                      const TextChunks& text) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(png.c_str(), "rb"), std::fclose);
  if (!file) return false;
  std::vector<png_byte> row(static_cast<std::size_t>(size.width) * 3);
  uLong crc = 0;
  // The sum is looked at only when rows_crc32 succeeded; after a failure it may cover just some of
  // the rows.
  return rows_crc32(file.get(), size, text, row, crc) && svc::crc32_text(static_cast<std::uint32_t>(crc)) == crc32;
}

}  // namespace gallery
