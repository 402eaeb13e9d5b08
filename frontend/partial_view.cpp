/*
 * Finds which tiles of a growing drawing need new colours by comparing the canvas with a copy kept
 * from the last update. Changed samples go into that copy first; tiles whose pen boxes touch a
 * change are then spread from it into a second canvas, and their pixel rectangles returned for
 * tone mapping.
 */
#include "frontend/partial_view.h"

#include <algorithm>
#include <cstring>

namespace svc {

// Tile counts round up: 100 pixels in tiles of 64 make 2, the last 36 wide.
PartialView::PartialView(const PosterFrame& frame, int tile_pixels)
    : tile_(tile_pixels),
      tiles_across_((frame.width + tile_pixels - 1) / tile_pixels),
      tiles_down_((frame.height + tile_pixels - 1) / tile_pixels),
      seen_(frame),
      spread_(frame) {}

std::vector<PixelRect> PartialView::respread(const PosterCanvas& canvas, int across, int down) {
  const PosterFrame& f = seen_.frame();
  const int s = f.samples, side = tile_ * s, columns = f.width * s, rows = f.height * s;
  // The changed tiles, row by row of samples (the canvas is read in order once).
  changed_.assign(static_cast<std::size_t>(tiles_across_) * tiles_down_, 0);
  const std::uint16_t* now = canvas.samples();
  std::uint16_t* seen = seen_.samples();
  for (int row = 0; row < rows; ++row)
    for (int tx = 0; tx < tiles_across_; ++tx) {
      const std::size_t first = static_cast<std::size_t>(row) * columns + static_cast<std::size_t>(tx) * side;
      const std::size_t count = static_cast<std::size_t>(std::min(side, columns - tx * side)) * sizeof(std::uint16_t);
      if (std::memcmp(now + first, seen + first, count) != 0) {
        std::memcpy(seen + first, now + first, count);
        changed_[static_cast<std::size_t>(row / side) * tiles_across_ + tx] = 1;
      }
    }
  // A tile is spread again when the samples its pen boxes cover (spread_from)
  // lie in a changed tile.
  const int wa = std::max(across, 1), wd = std::max(down, 1);
  std::vector<PixelRect> tiles;
  for (int ty = 0; ty < tiles_down_; ++ty)
    for (int tx = 0; tx < tiles_across_; ++tx) {
      const PixelRect r{tx * side, ty * side, std::min((tx + 1) * side, columns), std::min((ty + 1) * side, rows)};
      // The box of sample x runs from x - wa / 2 to x - wa / 2 + wa - 1. With side 64 and a pen of
      // 2, tile 1 covers samples 63 to 127, so tiles 0 and 1 count.
      const int cx0 = std::max(r.x0 - wa / 2, 0) / side, cx1 = std::min(r.x1 - wa / 2 + wa - 2, columns - 1) / side;
      const int cy0 = std::max(r.y0 - wd / 2, 0) / side, cy1 = std::min(r.y1 - wd / 2 + wd - 2, rows - 1) / side;
      bool reached = false;
      for (int cy = cy0; cy <= cy1 && !reached; ++cy)
        for (int cx = cx0; cx <= cx1 && !reached; ++cx) reached = changed_[static_cast<std::size_t>(cy) * tiles_across_ + cx];
      // A skipped tile keeps its earlier spread, which holds only while the pen's size stays the
      // same between calls.
      if (!reached) continue;
      spread_.spread_from(seen_, across, down, r);
      tiles.push_back({r.x0 / s, r.y0 / s, r.x1 / s, r.y1 / s});
    }
  return tiles;
}

}  // namespace svc
