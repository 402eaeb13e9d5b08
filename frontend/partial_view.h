#pragma once
// A drawing's colours while it goes on, kept up to date tile by tile: only
// the tiles whose samples changed since the last update are spread by the
// pen again, together with those that the pen reaches from them, and only
// those are tone-mapped again. Every update's colours are what the pen and
// the tone mapping make of the whole canvas as it then is.
#include <cstdint>
#include <vector>

#include "frontend/poster_canvas.h"

namespace svc {

// A tile's side, in pixels: small enough that a drawing's bare regions are
// skipped, large enough that the pen's reach into the next is a small part.
inline constexpr int kViewTilePixels = 64;

class PartialView {
 public:
  // For canvases of `frame`, whose samples are all bare to begin with.
  explicit PartialView(const PosterFrame& frame, int tile_pixels = kViewTilePixels);

  // Brings `rgb` (the frame's W·H·3 components, as the last update left them,
  // or the background's before the first) to the colours of `canvas` spread
  // by a pen of across × down samples (PosterCanvas::spread), then tone-mapped
  // (PosterCanvas::to_rgb).
  template <class PointColour>
  void update(const PosterCanvas& canvas, int across, int down, DeepColour background, DeepColour shadow,
              const PointColour& point_colour, int depth, std::vector<std::uint16_t>& rgb) {
    for (const PixelRect& tile : respread(canvas, across, down))
      spread_.to_rgb_into(rgb, tile, background, shadow, point_colour, depth);
  }

 private:
  // Takes the canvas's changed tiles, spreads every tile that they reach
  // again, and gives those tiles' pixels.
  std::vector<PixelRect> respread(const PosterCanvas& canvas, int across, int down);

  int tile_;                // pixels
  int tiles_across_, tiles_down_;
  PosterCanvas seen_;       // the canvas as the last update took it
  PosterCanvas spread_;     // seen_, spread by the pen
  std::vector<char> changed_;  // a tile of seen_ changed in this update
};

}  // namespace svc
