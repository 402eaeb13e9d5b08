/*
 * Packs a picture's samples into rows of bytes for a running checksum, and passes a whole encoded
 * PNG to replace_file in one piece.
 */
#include "gallery/rgb_png_writer.h"

#include "frontend/deflate.h"
#include "gallery/replace_file.h"

namespace gallery {

std::uint32_t rgb_crc32(const RgbPicture& picture) {
  const std::size_t components = static_cast<std::size_t>(picture.width) * 3, bytes = picture.depth == 16 ? 2 : 1;
  // One buffer serves every row: a 16-bit picture 4 pixels wide needs 4 * 3 * 2 = 24 bytes.
  std::vector<std::uint8_t> row(components * bytes);
  std::uint32_t crc = 0;
  for (int y = 0; y < picture.height; ++y) {
    const std::uint16_t* line = picture.rgb.data() + static_cast<std::size_t>(y) * components;
    for (std::size_t k = 0; k < components; ++k) {
      if (bytes == 2) {  // PNG's samples are big-endian
        row[2 * k] = static_cast<std::uint8_t>(line[k] >> 8);
        row[2 * k + 1] = static_cast<std::uint8_t>(line[k] & 0xFF);
      } else {
        row[k] = static_cast<std::uint8_t>(line[k]);
      }
    }
    // The value so far goes back in, so the rows count as one stream; a picture without rows gives
    // 0.
    crc = svc::crc32_update(crc, row.data(), row.size());
  }
  return crc;
}

void write_rgb_png(const std::string& path, const RgbPicture& picture, const svc::PngText& text) {
  const std::vector<std::uint8_t> bytes = svc::rgb_png_bytes(picture, text);
  replace_file(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace gallery
