#pragma once
// A picture of RGB components as the bytes of a PNG of 8 or 16 bits a
// component, with text chunks that say what it is. Every byte is ours (one
// filter for every row, deflate.h's stream), so a picture gives the same file
// from the native tool and from the page's WebAssembly.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace svc {

struct RgbPicture {
  int width = 0, height = 0, depth = 8;  // depth 8: components 0–255; 16: 0–65535
  std::vector<std::uint16_t> rgb;        // rows of width·3 components
};

using PngText = std::vector<std::pair<std::string, std::string>>;

// Keys of 1–79 printable Latin-1 characters, as PNG's tEXt chunks take them.
std::vector<std::uint8_t> rgb_png_bytes(const RgbPicture& picture, const PngText& text);

}  // namespace svc
