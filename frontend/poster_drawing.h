#pragma once
// A poster's drawing, shared by every front end that draws a system at a
// size of its own (the poster command, the window at full resolution, the
// page): how many marks a size and density take, how they are cut into
// chunks, and the finished canvas turned into colours. A chunk's marks
// depend only on its number, so a drawing cut into chunks in any order, on
// any number of threads, or a few at a time as a run goes, ends with the same
// bytes.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "frontend/partial_view.h"
#include "frontend/poster_canvas.h"

namespace svc {

inline constexpr int kPosterSamples = 3;          // samples a pixel, across and down
// Marks a chunk of the work draws: fixed, so that no chunk depends on the
// number of threads.
inline constexpr std::uint64_t kMarksPerChunk = 1u << 18;

// The marks (points and their shadows) of a W × H poster of `density` points a pixel.
inline std::uint64_t poster_marks(int width, int height, long long density) {
  return 2 * static_cast<std::uint64_t>(density) * static_cast<std::uint64_t>(width) *
         static_cast<std::uint64_t>(height);
}
inline std::uint64_t poster_chunks(std::uint64_t marks) { return (marks + kMarksPerChunk - 1) / kMarksPerChunk; }

// Draws chunk `chunk` of a drawing of `marks` marks (the last one may be short).
template <class System>
void draw_poster_part(const System& system, PosterCanvas& canvas, std::uint64_t marks, std::uint64_t chunk) {
  const std::uint64_t first = chunk * kMarksPerChunk;
  if (first < marks) draw_poster_chunk(system, canvas, chunk, std::min(kMarksPerChunk, marks - first));
}

// The finished canvas as rows of W·3 components of `depth` bits: the
// program's pen, then the tone mapping with its colours.
template <class System>
std::vector<std::uint16_t> poster_rgb(const System& system, PosterCanvas& canvas, int depth) {
  canvas.spread_screen_pixels(pen_eighths(system));
  return canvas.to_rgb(
      deep_colour(background_entry(system)), deep_colour(shadow_entry(system)),
      [&](int key) { return point_colour(system, key); }, depth);
}

// `rgb` brought to what poster_rgb would make of the canvas as it is now,
// the canvas untouched: for a drawing that goes on (partial_view.h).
template <class System>
void poster_view(const System& system, PartialView& view, const PosterCanvas& canvas, std::vector<std::uint16_t>& rgb,
                 int depth) {
  const auto [across, down] = canvas.screen_pixel_pen(pen_eighths(system));
  view.update(
      canvas, across, down, deep_colour(background_entry(system)), deep_colour(shadow_entry(system)),
      [&](int key) { return point_colour(system, key); }, depth, rgb);
}

}  // namespace svc
