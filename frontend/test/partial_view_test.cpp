#include "frontend/partial_view.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace svc {
namespace {

struct Mark {
  int column, row;  // in samples
  std::uint16_t value;
};

DeepColour colour_of(int key) { return deep_colour(0x010203 * (key % 21)); }
const DeepColour kBackground = deep_colour(0x3F3F3F), kShadow = deep_colour(0x202020);

// What the window showed before: the whole canvas copied, spread, tone-mapped.
std::vector<std::uint16_t> whole(const PosterCanvas& canvas, int across, int down) {
  PosterCanvas copy = canvas;
  copy.spread(across, down);
  return copy.to_rgb(kBackground, kShadow, colour_of, 8);
}

// A 40 × 24 picture, its frame 32 × 24 from column 4 (samples 12 … 107 across,
// 0 … 71 down), in tiles of 8 pixels (24 samples): marks at tiles' edges, at
// the frame's, and pens that reach from one tile into others, update after
// update, each compared with the whole canvas's colours.
TEST(PartialView, EveryUpdateEqualsTheWholeCanvasSpreadAndToneMapped) {
  struct Case {
    std::string what;
    int across, down;
    std::vector<std::vector<Mark>> updates;
  } cases[] = {
      {"a mark inside a tile", 5, 5, {{{50, 30, 7}}}},
      {"marks either side of tiles' edges", 5, 3, {{{47, 10, 4}, {48, 40, 6}}, {{30, 23, 9}, {30, 24, 3}}}},
      {"an even pen either side of an edge", 4, 4, {{{47, 47, 5}}, {{48, 48, 8}}, {{72, 23, 2}, {71, 24, 1}}}},
      {"marks at the frame's edges and corners", 7, 7,
       {{{12, 0, 5}, {107, 71, 6}}, {{12, 71, 7}, {107, 0, 8}}, {{12, 35, 9}, {60, 0, 10}, {107, 40, 11}, {60, 71, 12}}}},
      {"the pen reaching over a tile's corner", 13, 9, {{{49, 25, 6}}, {{46, 22, 7}}}},
      {"a pen wider than a tile", 31, 29, {{{37, 30, 5}}, {{90, 60, 9}, {14, 2, 3}}}},
      {"no pen", 1, 1, {{{48, 24, 4}, {47, 23, 5}}}},
      {"shadows, then points over them, then a mark raised", 5, 5,
       {{{60, 40, kShadowMark}, {61, 40, kShadowMark}}, {{60, 40, 9}}, {{60, 40, 15}}, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PosterFrame frame = PosterFrame::fitted(40, 24, 3);
    ASSERT_EQ(frame.area_x, 4);
    ASSERT_EQ(frame.area_width, 32);
    PosterCanvas canvas(frame);
    PartialView view(frame, 8);
    std::vector<std::uint16_t> shown = whole(canvas, c.across, c.down);  // the background's
    for (std::size_t k = 0; k < c.updates.size(); ++k) {
      SCOPED_TRACE("update " + std::to_string(k + 1));
      const std::vector<std::uint16_t> before = shown;
      for (const Mark& m : c.updates[k])
        canvas.raise(static_cast<std::size_t>(m.row) * 40 * 3 + static_cast<std::size_t>(m.column), m.value);
      view.update(canvas, c.across, c.down, kBackground, kShadow, colour_of, 8, shown);
      EXPECT_EQ(shown, whole(canvas, c.across, c.down));
      if (!c.updates[k].empty()) {
        EXPECT_NE(shown, before);  // the case shows something new
      }
    }
  }
}

// The pen's piece of a canvas is the whole spread's there, whatever the rect.
TEST(PartialView, APieceOfTheSpreadEqualsTheWholeSpreadThere) {
  const PosterFrame frame = PosterFrame::fitted(40, 30, 3);  // 4:3 from row 0 … 89
  PosterCanvas canvas(frame);
  // Every sample a mark of its own, scattered, so that each box's highest is
  // found at every place in it (its edges too).
  for (std::size_t k = 0; k < 120 * 90; ++k)
    canvas.raise(k, static_cast<std::uint16_t>(kPointMark + k * 7919 % 10007));
  const PixelRect rects[] = {{0, 0, 120, 90},   {10, 20, 11, 21}, {0, 0, 5, 90},
                             {115, 85, 130, 95}, {30, 40, 70, 41}, {33, 17, 61, 52}};
  const std::pair<int, int> pens[] = {{6, 11}, {6, 1}, {1, 11}, {4, 4}, {0, 0}};
  for (const auto& [across, down] : pens) {
    PosterCanvas spread = canvas;
    spread.spread(across, down);
    for (const PixelRect& rect : rects) {
      PosterCanvas piece(frame);
      piece.spread_from(canvas, across, down, rect);
      for (int row = 0; row < 90; ++row)
        for (int column = 0; column < 120; ++column) {
          const bool inside = column >= rect.x0 && column < rect.x1 && row >= rect.y0 && row < rect.y1;
          ASSERT_EQ(piece.at(column, row), inside ? spread.at(column, row) : kNoMark)
              << "pen " << across << "x" << down << ", sample " << column << "," << row << " of " << rect.x0 << ","
              << rect.y0 << " … " << rect.x1 << "," << rect.y1;
        }
    }
  }
}

}  // namespace
}  // namespace svc
