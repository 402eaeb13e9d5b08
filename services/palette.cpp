/*
 * Builds the 256-entry default palette once, on the first call, and returns a reference to that
 * same constant table every time. Entries 0–15 are text colours, 16–31 greys and 32–247 a colour
 * wheel in nine variants.
 */
#include "services/palette.h"

namespace svc {
namespace {

PaletteEntries build_default_palette() {
  PaletteEntries p{};
  static constexpr int text_colours[16][3] = {
      {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},  {42, 0, 0},   {42, 0, 42},
      {42, 21, 0},  {42, 42, 42}, {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
      {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
  for (int i = 0; i < 16; ++i) p[i] = palette_entry(text_colours[i][0], text_colours[i][1], text_colours[i][2]);

  static constexpr int greys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
  for (int i = 0; i < 16; ++i) p[16 + i] = palette_entry(greys[i], greys[i], greys[i]);

  // Nine groups of 24 hues: three intensities by three saturations, each hue
  // picking its red, green and blue from the group's five levels.
  static constexpr int levels[9][5] = {{0, 16, 31, 47, 63},  {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
                                       {0, 7, 14, 21, 28},   {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
                                       {0, 4, 8, 12, 16},    {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
  // Each row indexes a group's five levels for red, green and blue; the hues run from blue through
  // red and green back towards blue.
  static constexpr int steps[24][3] = {{0, 0, 4}, {1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {4, 0, 3},
                                       {4, 0, 2}, {4, 0, 1}, {4, 0, 0}, {4, 1, 0}, {4, 2, 0}, {4, 3, 0},
                                       {4, 4, 0}, {3, 4, 0}, {2, 4, 0}, {1, 4, 0}, {0, 4, 0}, {0, 4, 1},
                                       {0, 4, 2}, {0, 4, 3}, {0, 4, 4}, {0, 3, 4}, {0, 2, 4}, {0, 1, 4}};
  // Entry 33 is g = 0, h = 1: its step {1, 0, 4} picks the levels 16, 0 and 63. The last group
  // ends at 32 + 24 · 9 − 1 = 247.
  for (int g = 0; g < 9; ++g)
    for (int h = 0; h < 24; ++h)
      p[32 + 24 * g + h] = palette_entry(levels[g][steps[h][0]], levels[g][steps[h][1]], levels[g][steps[h][2]]);
  // 248–255 stay black.
  return p;
}

}  // namespace

const PaletteEntries& default_palette() {
  static const PaletteEntries palette = build_default_palette();
  return palette;
}

}  // namespace svc
