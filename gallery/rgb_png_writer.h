#pragma once
// Writes a picture of RGB components as a PNG file (frontend/rgb_png.h).
#include <string>

#include "frontend/rgb_png.h"

namespace gallery {

using svc::RgbPicture;

// Written beside `path` and renamed into place (replace_file.h); throws
// std::runtime_error with the reason when it cannot be written.
void write_rgb_png(const std::string& path, const RgbPicture& picture, const svc::PngText& text);

}  // namespace gallery
