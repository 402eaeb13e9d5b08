#include "frontend/poster_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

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

// Each of the first `count` groups of `lanes` elements at `data` (which
// holds count + width − 1 groups) becomes, element by element, the highest of
// the `width` groups from it on: by windows of 1, 2, 4 … groups, each pass the
// higher of two windows of the last (a pass over whole groups, which the
// compiler vectorises), then the higher of two overlapping windows of the largest.
void highest_in_windows(std::uint16_t* data, std::size_t count, std::size_t lanes, std::size_t width) {
  std::size_t window = 1, valid = count + width - 1;  // groups [0, valid) hold windows of `window`
  for (; 2 * window <= width; window *= 2) {
    valid -= window;
    const std::size_t shift = window * lanes;
    for (std::size_t k = 0; k < valid * lanes; ++k) data[k] = std::max(data[k], data[k + shift]);
  }
  if (const std::size_t shift = (width - window) * lanes)
    for (std::size_t k = 0; k < count * lanes; ++k) data[k] = std::max(data[k], data[k + shift]);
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

std::pair<int, int> PosterCanvas::screen_pixel_pen(int eighths) const {
  const long long s = frame_.samples;
  return {static_cast<int>((eighths * frame_.area_width * s + 4 * 320) / (8 * 320)),
          static_cast<int>((eighths * frame_.area_height * s + 4 * 200) / (8 * 200))};
}

void PosterCanvas::spread_screen_pixels(int eighths) {
  const auto [across, down] = screen_pixel_pen(eighths);
  spread(across, down);
}

void PosterCanvas::spread_from(const PosterCanvas& source, int across, int down, PixelRect rect) {
  // spread() takes the highest mark over a box around each sample, within the
  // frame: so does this, from the source's samples that the rect's boxes
  // cover, nothing beyond the frame.
  const int s = frame_.samples;
  const int ax0 = frame_.area_x * s, ax1 = (frame_.area_x + frame_.area_width) * s;
  const int ay0 = frame_.area_y * s, ay1 = (frame_.area_y + frame_.area_height) * s;
  const int x0 = std::max(rect.x0, ax0), x1 = std::min(rect.x1, ax1);
  const int y0 = std::max(rect.y0, ay0), y1 = std::min(rect.y1, ay1);
  if (x0 >= x1 || y0 >= y1) return;
  const int wa = std::max(across, 1), wd = std::max(down, 1);  // a box of 1 (or none) leaves a sample as it is
  const std::size_t wide = static_cast<std::size_t>(x1 - x0), tall = static_cast<std::size_t>(y1 - y0);
  const int first_column = x0 - wa / 2, first_row = y0 - wd / 2;
  const int from = std::max(first_column, ax0), to = std::min(first_column + static_cast<int>(wide) + wa - 1, ax1);
  std::vector<std::uint16_t> line(wide + wa - 1), block((tall + wd - 1) * wide, kNoMark);
  for (std::size_t j = 0; j < tall + wd - 1; ++j) {
    const int row = first_row + static_cast<int>(j);
    if (row < ay0 || row >= ay1) continue;  // a row of nothing
    std::fill(line.begin(), line.end(), kNoMark);
    const std::uint16_t* samples = &source.samples_[static_cast<std::size_t>(row) * row_samples_];
    std::copy(samples + from, samples + to, line.begin() + (from - first_column));
    highest_in_windows(line.data(), wide, 1, static_cast<std::size_t>(wa));
    std::copy_n(line.begin(), wide, block.begin() + static_cast<std::ptrdiff_t>(j * wide));
  }
  highest_in_windows(block.data(), tall, wide, static_cast<std::size_t>(wd));
  for (std::size_t j = 0; j < tall; ++j)
    std::copy_n(block.begin() + static_cast<std::ptrdiff_t>(j * wide), wide,
                samples_.begin() + static_cast<std::ptrdiff_t>((y0 + j) * row_samples_ + x0));
}

std::uint16_t PosterCanvas::at(int column, int row) const {
  return samples_[static_cast<std::size_t>(row) * frame_.width * frame_.samples + column];
}

}  // namespace svc
