#pragma once
// What vouches for a picture of an atlas: its catalogue line's screen and
// palette CRC-32s, checked against the pixels and palette of the PNG itself,
// decoded, so that a truncated, garbled or replaced file, or a line edited to
// another picture's digests, is found.
#include <filesystem>
#include <string_view>

namespace gallery {

// True when `png` is a picture as write_png writes it at `scale` (0: 320 ×
// 200), whole, of a screen whose colour indices and 6-bit palette have these
// CRC-32s (8 lowercase hex digits, as the catalogue writes them).
bool png_shows_screen(const std::filesystem::path& png, int scale, std::string_view screen_crc32,
                      std::string_view palette_crc32);

}  // namespace gallery
