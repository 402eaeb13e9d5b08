#pragma once
// The CRC-32 digests that name a picture in the records, the trial logs and
// the tests: of the screen's 64000 colour indices, and of the palette's 768
// 6-bit components (R, G, B of registers 0 to 255). Header only, with zlib:
// built into the native tools and tests, not wherever the services go.
#include <zlib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

#include "services/palette.h"
#include "services/screen.h"

namespace svc {

inline std::uint32_t crc32_of(const unsigned char* bytes, std::size_t size) {
  return static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), bytes, static_cast<uInt>(size)));
}

inline std::uint32_t screen_crc32(const Screen& screen) {
  return crc32_of(screen.pixels().data(), screen.pixels().size());
}

inline std::uint32_t palette_crc32(const PaletteEntries& registers) {
  std::array<unsigned char, 3 * kPaletteSize> bytes{};
  for (int k = 0; k < kPaletteSize; ++k) {
    bytes[3 * k] = static_cast<unsigned char>(red_of(registers[k]));
    bytes[3 * k + 1] = static_cast<unsigned char>(green_of(registers[k]));
    bytes[3 * k + 2] = static_cast<unsigned char>(blue_of(registers[k]));
  }
  return crc32_of(bytes.data(), bytes.size());
}

// As the logs write it: 8 lowercase hex digits.
inline std::string crc32_text(std::uint32_t crc) {
  char text[9];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(crc));
  return text;
}

}  // namespace svc
