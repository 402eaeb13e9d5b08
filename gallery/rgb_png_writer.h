#pragma once
// Writes a picture of RGB components as a PNG file (frontend/rgb_png.h).
#include <cstdint>
#include <string>

#include "frontend/rgb_png.h"

namespace gallery {

using svc::RgbPicture;

// The CRC-32 of the picture's samples as the PNG's rows hold them (16-bit
// ones big-endian), which a reader checks the decoded rows against.
std::uint32_t rgb_crc32(const RgbPicture& picture);

// Written beside `path` and renamed into place (replace_file.h); throws
// std::runtime_error with the reason when it cannot be written.
void write_rgb_png(const std::string& path, const RgbPicture& picture, const svc::PngText& text);

}  // namespace gallery
