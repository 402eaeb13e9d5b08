#pragma once
// Writes a picture of RGB components as a PNG of 8 or 16 bits a component,
// with text chunks that say what it is.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace gallery {

struct RgbPicture {
  int width = 0, height = 0, depth = 8;  // depth 8: components 0–255; 16: 0–65535
  std::vector<std::uint16_t> rgb;        // rows of width·3 components
};

// The CRC-32 of the picture's samples as the PNG's rows hold them (16-bit
// ones big-endian), which a reader checks the decoded rows against.
std::uint32_t rgb_crc32(const RgbPicture& picture);

// Written beside `path` and renamed into place (replace_file.h); throws
// std::runtime_error with the reason when it cannot be written.

void write_rgb_png(const std::string& path, const RgbPicture& picture,
                   const std::vector<std::pair<std::string, std::string>>& text);

}  // namespace gallery
