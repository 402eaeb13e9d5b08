// The poster canvas's pen and sample rule against plain definitions: the
// pen's box maximum, sample by sample, for widths odd and even and frames
// whose columns end within a strip; a position's sample at the pixel's edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "frontend/poster_canvas.h"

namespace svc {
namespace {

TEST(PosterCanvasSpread, IsTheHighestMarkInTheBoxAroundEachSample) {
  // 4:3 frames of 200 × 150 (600 columns of samples: nine strips and part of
  // a tenth) and 70 × 60 (the area 70 × 52, centred between bare rows).
  for (const auto& [width, height] : std::vector<std::pair<int, int>>{{200, 150}, {70, 60}}) {
    for (const auto& [across, down] : std::vector<std::pair<int, int>>{{2, 3}, {3, 2}, {1, 7}, {8, 1}, {5, 5}}) {
      PosterCanvas canvas(PosterFrame::fitted(width, height, 3));
      const PosterFrame& f = canvas.frame();
      const int columns = f.width * 3, rows = f.height * 3;
      const int x0 = f.area_x * 3, y0 = f.area_y * 3, x1 = x0 + f.area_width * 3, y1 = y0 + f.area_height * 3;
      // Marks of many values over the frame, its corners and edges among them.
      std::vector<std::uint16_t> before(static_cast<std::size_t>(columns) * rows, kNoMark);
      std::uint32_t random = 12345;
      const auto put = [&](int x, int y, std::uint16_t value) {
        canvas.raise(static_cast<std::size_t>(y) * columns + x, value);
        auto& b = before[static_cast<std::size_t>(y) * columns + x];
        b = std::max(b, value);
      };
      for (int k = 0; k < 400; ++k) {
        random = random * 1103515245u + 12345u;
        put(x0 + static_cast<int>((random >> 8) % (x1 - x0)), y0 + static_cast<int>((random >> 20) % (y1 - y0)),
            static_cast<std::uint16_t>(1 + (random >> 4) % 3000));
      }
      put(x0, y0, 7000), put(x1 - 1, y0, 7001), put(x0, y1 - 1, 7002), put(x1 - 1, y1 - 1, 7003);
      canvas.spread(across, down);
      // The box of a sample: across columns from across / 2 before it, down rows likewise; the frame's only.
      for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) {
          std::uint16_t want = before[static_cast<std::size_t>(y) * columns + x];
          if (x >= x0 && x < x1 && y >= y0 && y < y1) {
            want = kNoMark;
            for (int v = y - down / 2; v < y - down / 2 + down; ++v)
              for (int u = x - across / 2; u < x - across / 2 + across; ++u)
                if (u >= x0 && u < x1 && v >= y0 && v < y1) want = std::max(want, before[static_cast<std::size_t>(v) * columns + u]);
          }
          ASSERT_EQ(canvas.at(x, y), want) << width << "x" << height << " pen " << across << "x" << down << " at (" << x
                                           << ", " << y << ")";
        }
    }
  }
}

TEST(PosterCanvasSample, PixelsSpanFromHalfBeforeToHalfAfter) {
  // The screen's own frame, one sample a pixel: pixel p spans p − ½ … p + ½.
  PosterCanvas canvas(PosterFrame::screen());
  EXPECT_EQ(canvas.sample_at(0, 0), 0u);
  EXPECT_EQ(canvas.sample_at(-0.5, -0.5), 0u);
  EXPECT_EQ(canvas.sample_at(0.4999, 0), 0u);
  EXPECT_EQ(canvas.sample_at(0.5, 0), 1u);
  EXPECT_EQ(canvas.sample_at(319.4999, 199.4999), 199u * 320 + 319);
  for (const auto& [x, y] : std::vector<std::pair<double, double>>{
           {-0.5000001, 0}, {0, -0.5000001}, {319.5, 0}, {0, 199.5}, {0.0 / 0.0, 0}, {0, 1.0 / 0.0}})
    EXPECT_FALSE(canvas.sample_at(x, y)) << x << ", " << y;
  // Three samples a pixel on a 640 × 480 poster: a screen pixel is 6 samples
  // across and 7.2 down (the 320 × 200 frame shown 4:3).
  PosterCanvas fine(PosterFrame::fitted(640, 480, 3));
  const std::size_t columns = 640 * 3;
  const std::size_t first_row = static_cast<std::size_t>(fine.frame().area_y) * 3;
  EXPECT_EQ(fine.sample_at(-0.5, -0.5), first_row * columns);
  EXPECT_EQ(fine.sample_at(0.5 - 1.0 / 12, -0.5), first_row * columns + 5);
  EXPECT_EQ(fine.sample_at(0.5, -0.5), first_row * columns + 6);
  EXPECT_EQ(fine.sample_at(0.5, 0.5), (first_row + 7) * columns + 6);
  EXPECT_EQ(fine.sample_at(0.5, 0.5 - 1.0 / 20), (first_row + 6) * columns + 6);
}

}  // namespace
}  // namespace svc
