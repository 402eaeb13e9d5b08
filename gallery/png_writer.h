#pragma once
// Writes a screen as an indexed-colour PNG of 320 × 200 with its palette.
#include <string>

#include "screen.h"

namespace gallery {

// A 6-bit component v becomes the 8-bit (v·255 + 31) / 63. Throws
// std::runtime_error with the reason when the file cannot be written.
void write_png(const std::string& path, const svc::Screen& screen);

}  // namespace gallery
