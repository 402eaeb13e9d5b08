#include "frontend/poster_canvas.h"

#include <cmath>

namespace svc {


PosterFrame PosterFrame::fitted(int width, int height, int samples) {
  PosterFrame frame{width, height, samples};
  // The largest 4:3 area, its sides rounded to whole pixels.
  if (3ll * width <= 4ll * height) {
    frame.area_width = width;
    frame.area_height = static_cast<int>((3ll * width + 2) / 4);
  } else {
    frame.area_height = height;
    frame.area_width = static_cast<int>((4ll * height + 1) / 3);
  }
  frame.area_width = std::min(frame.area_width, width);
  frame.area_height = std::min(frame.area_height, height);
  frame.area_x = (width - frame.area_width) / 2;
  frame.area_y = (height - frame.area_height) / 2;
  return frame;
}

PosterFrame PosterFrame::screen() { return {320, 200, 1, 0, 0, 320, 200}; }

long double poster_bytes(const PosterFrame& frame) {
  const long double pixels = static_cast<long double>(frame.width) * frame.height;
  return pixels * frame.samples * frame.samples * sizeof(std::uint16_t) + pixels * 3 * sizeof(std::uint16_t);
}

DeepColour deep_colour(std::int32_t entry) {
  return {static_cast<std::uint32_t>(entry & 0xFF) * kDeepStep, static_cast<std::uint32_t>((entry >> 8) & 0xFF) * kDeepStep,
          static_cast<std::uint32_t>((entry >> 16) & 0xFF) * kDeepStep};
}

DeepColour between(std::int32_t from, std::int32_t to, int shade) {
  const DeepColour a = deep_colour(from), b = deep_colour(to);
  const auto mix = [shade](std::uint32_t u, std::uint32_t v) { return (u * (kShades - shade) + v * shade) / kShades; };
  return {mix(a.red, b.red), mix(a.green, b.green), mix(a.blue, b.blue)};
}

PosterCanvas::PosterCanvas(const PosterFrame& frame)
    : frame_(frame),
      sample_scale_x_(static_cast<double>(frame.area_width) * frame.samples / 320),
      sample_scale_y_(static_cast<double>(frame.area_height) * frame.samples / 200),
      area_first_x_(static_cast<double>(frame.area_x) * frame.samples),
      area_end_x_(static_cast<double>(frame.area_x + frame.area_width) * frame.samples),
      area_first_y_(static_cast<double>(frame.area_y) * frame.samples),
      area_end_y_(static_cast<double>(frame.area_y + frame.area_height) * frame.samples),
      row_samples_(static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.samples)),
      samples_(static_cast<std::size_t>(frame.width) * frame.height * frame.samples * frame.samples, kNoMark) {}

bool PosterCanvas::mark_nearest(float x, float y, std::uint16_t value) {
  const float px = std::rint(x), py = std::rint(y);
  if (!(px >= 0 && px < frame_.width && py >= 0 && py < frame_.height)) return false;
  raise(static_cast<std::size_t>(py) * static_cast<std::size_t>(frame_.width) + static_cast<std::size_t>(px), value);
  return true;
}

namespace {

// The running maximum over a window of `width` elements of the `count`
// elements at `line`, `stride` apart, the window starting `width` / 2 before
// each: by blocks of `width`, from the maxima up to and down to each element
// within its block (two passes), whatever the width. `lanes` such lines side
// by side (element k of lane l at line + k·stride + l) are filtered at once,
// so that a pass down the columns reads whole rows of a strip, not one
// sample a row.
void max_filter_lines(std::uint16_t* line, std::size_t count, std::size_t stride, std::size_t lanes, std::size_t width,
                      std::vector<std::uint16_t>& up, std::vector<std::uint16_t>& down) {
  const std::size_t before = width / 2, padded = count + width;
  up.assign(padded * lanes, kNoMark);
  down.assign(padded * lanes, kNoMark);
  // Padded: element k of the line at k + before; nothing beyond its ends.
  for (std::size_t k = 0; k < count; ++k)
    for (std::size_t l = 0; l < lanes; ++l) up[(k + before) * lanes + l] = down[(k + before) * lanes + l] = line[k * stride + l];
  // Blocks of `width` from the start: up to each element from its block's first, down from its last.
  for (std::size_t block = 0; block < padded; block += width) {
    const std::size_t end = std::min(block + width, padded);
    for (std::size_t k = block + 1; k < end; ++k)
      for (std::size_t l = 0; l < lanes; ++l) up[k * lanes + l] = std::max(up[k * lanes + l], up[(k - 1) * lanes + l]);
    for (std::size_t k = end - 1; k-- > block;)
      for (std::size_t l = 0; l < lanes; ++l) down[k * lanes + l] = std::max(down[k * lanes + l], down[(k + 1) * lanes + l]);
  }
  // The window of element k is padded k … k + width − 1.
  for (std::size_t k = 0; k < count; ++k)
    for (std::size_t l = 0; l < lanes; ++l)
      line[k * stride + l] = std::max(down[k * lanes + l], up[(k + width - 1) * lanes + l]);
}

// Columns filtered at once: a strip of two cache lines.
constexpr std::size_t kStrip = 64;

}  // namespace

void PosterCanvas::spread(int across, int down) {
  const std::size_t s = static_cast<std::size_t>(frame_.samples), columns = frame_.width * s;
  const std::size_t first_x = frame_.area_x * s, first_y = frame_.area_y * s;
  const std::size_t area_columns = frame_.area_width * s, area_rows = frame_.area_height * s;
  std::vector<std::uint16_t> up, down_;
  if (across > 1)
    for (std::size_t row = 0; row < area_rows; ++row)
      max_filter_lines(&samples_[(first_y + row) * columns + first_x], area_columns, 1, 1, static_cast<std::size_t>(across),
                       up, down_);
  if (down > 1)
    for (std::size_t column = 0; column < area_columns; column += kStrip)
      max_filter_lines(&samples_[first_y * columns + first_x + column], area_rows, columns,
                       std::min(kStrip, area_columns - column), static_cast<std::size_t>(down), up, down_);
}

void PosterCanvas::spread_screen_pixels(int eighths) {
  const long long s = frame_.samples;
  spread(static_cast<int>((eighths * frame_.area_width * s + 4 * 320) / (8 * 320)),
         static_cast<int>((eighths * frame_.area_height * s + 4 * 200) / (8 * 200)));
}

std::uint16_t PosterCanvas::at(int column, int row) const {
  return samples_[static_cast<std::size_t>(row) * frame_.width * frame_.samples + column];
}

}  // namespace svc
