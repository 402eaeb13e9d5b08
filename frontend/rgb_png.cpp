/*
 * Encodes an RGB picture as a whole PNG in memory. After the signature and header come the text
 * chunks, then the pixels: filtered_rows turns components into filtered bytes, zlib_compress makes
 * one stream of them, and that stream is cut into IDAT chunks. Everything after the signature is
 * framed by chunk. The picture's rgb must hold width·height·3 components, since the rows are read
 * by that arithmetic.
 */
#include "frontend/rgb_png.h"

#include <algorithm>
#include <cstdlib>

#include "frontend/deflate.h"

namespace svc {
namespace {

// Paeth for every row: on a poster's smooth shades and flat background it
// leaves the smallest residues of the five filters.
constexpr std::uint8_t kFilter = 4;
// IDAT chunks of at most this many bytes, as readers that stream like them.
constexpr std::size_t kDataChunk = 1u << 20;

// Most significant byte first, as PNG stores integers: 3840 becomes 00 00 0F 00.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void chunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data, std::size_t size) {
  put32(out, static_cast<std::uint32_t>(size));
  // Taken after the length is written, because the CRC covers the type and data but not the
  // length.
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + size);
  put32(out, crc32_update(0, out.data() + start, out.size() - start));
}

std::uint8_t paeth(int left, int up, int up_left) {
  const int p = left + up - up_left;
  const int pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - up_left);
  // Ties go to left, then up, as the decoder resolves them: left 10, up 20, up_left 15 give p = 15
  // and distances 5, 5, 0, so 15 is predicted.
  return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? left : pb <= pc ? up : up_left);
}

// The rows as PNG's samples (big-endian at 16 bits), each after its filter byte, filtered.
std::vector<std::uint8_t> filtered_rows(const RgbPicture& picture) {
  const std::size_t bytes = picture.depth == 16 ? 2 : 1, pixel = 3 * bytes;
  const std::size_t line = static_cast<std::size_t>(picture.width) * pixel, components = picture.width * std::size_t{3};
  std::vector<std::uint8_t> raw(line), above(line, 0), out;
  out.reserve((line + 1) * static_cast<std::size_t>(picture.height));
  for (int y = 0; y < picture.height; ++y) {
    const std::uint16_t* row = picture.rgb.data() + static_cast<std::size_t>(y) * components;
    for (std::size_t k = 0; k < components; ++k) {
      if (bytes == 2) {
        raw[2 * k] = static_cast<std::uint8_t>(row[k] >> 8);
        raw[2 * k + 1] = static_cast<std::uint8_t>(row[k] & 0xFF);
      } else {
        raw[k] = static_cast<std::uint8_t>(row[k]);
      }
    }
    out.push_back(kFilter);
    for (std::size_t k = 0; k < line; ++k) {
      // Neighbours are unfiltered bytes one whole pixel back; those before the row's start count
      // as 0, like the row above the first.
      const int left = k >= pixel ? raw[k - pixel] : 0, up_left = k >= pixel ? above[k - pixel] : 0;
      out.push_back(static_cast<std::uint8_t>(raw[k] - paeth(left, above[k], up_left)));
    }
    // This row becomes the next one's above; the old buffer left in raw is wholly overwritten.
    raw.swap(above);
  }
  return out;
}

}  // namespace

std::vector<std::uint8_t> rgb_png_bytes(const RgbPicture& picture, const PngText& text) {
  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  put32(header, static_cast<std::uint32_t>(picture.width));
  put32(header, static_cast<std::uint32_t>(picture.height));
  header.insert(header.end(), {static_cast<std::uint8_t>(picture.depth), 2 /* RGB */, 0, 0, 0});
  chunk(out, "IHDR", header.data(), header.size());
  for (const auto& [key, value] : text) {
    std::vector<std::uint8_t> body(key.begin(), key.end());
    // The zero byte ends the key, so a key cannot contain one.
    body.push_back(0);
    body.insert(body.end(), value.begin(), value.end());
    chunk(out, "tEXt", body.data(), body.size());
  }
  const std::vector<std::uint8_t> rows = filtered_rows(picture);
  const std::vector<std::uint8_t> data = zlib_compress(rows.data(), rows.size());
  for (std::size_t at = 0; at < data.size(); at += kDataChunk)
    chunk(out, "IDAT", data.data() + at, std::min(kDataChunk, data.size() - at));
  chunk(out, "IEND", nullptr, 0);
  return out;
}

}  // namespace svc
