#pragma once
// Writes a screen as an indexed-colour PNG with its palette: 320 × 200 as the
// screen is, or scaled to the shape of a 4:3 monitor.
#include <string>

#include "services/screen.h"

namespace gallery {

// A 6-bit component v becomes the 8-bit (v·255 + 31) / 63. With `scale` S ≥ 1
// the picture is S·320 × S·240, each screen pixel a sharp block of whole
// pixels, the rows repeated as the window repeats them (svc::monitor_start).
// The file is written beside `path` under a temporary name and renamed into
// place, so `path` never holds half a picture. Throws std::runtime_error with
// the reason when it cannot be written.
void write_png(const std::string& path, const svc::Screen& screen, int scale = 0);

}  // namespace gallery
