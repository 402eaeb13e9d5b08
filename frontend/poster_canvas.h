#pragma once
// A picture of any size that a program's system is drawn into again: the
// 320 × 200 frame shown 4:3 as a monitor shows it, fitted into W × H and
// centred on the background; several samples a pixel, each holding the
// highest mark that landed in it. Marks are whole numbers and the highest
// wins, so the order of the work and the number of threads cannot change a
// byte. The tone mapping (to_rgb) turns each pixel's samples into a colour.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace svc {

// What a sample holds: nothing (the background), a shadow, or a point of
// colour key k (kPointMark + k, higher keys on top, as higher colour indices
// are on the screen).
inline constexpr std::uint16_t kNoMark = 0;
inline constexpr std::uint16_t kShadowMark = 1;
inline constexpr std::uint16_t kPointMark = 2;
// Keys run from 0 to kMostKey: 254 palette steps of 256 shades each.
inline constexpr std::uint16_t kMostKey = 254 * 256 - 1;

// Where the frame lies in the picture, in samples.
struct PosterFrame {
  int width = 0, height = 0;  // the picture, in pixels
  int samples = 1;            // samples a pixel, across and down
  int area_x = 0, area_y = 0, area_width = 0, area_height = 0;  // the frame, in pixels

  // The frame as a 4:3 monitor shows it, as large as fits, centred.
  static PosterFrame fitted(int width, int height, int samples);
  // The frame filling the picture, one sample a pixel: the screen itself.
  static PosterFrame screen();
};

// Pixels x0 … x1 − 1 of rows y0 … y1 − 1 (or samples, where it says so).
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// The bytes a picture of that frame needs: its samples and its colours.
long double poster_bytes(const PosterFrame& frame);

// A colour as 6-bit components scaled by 1024 (0 … 64512): a palette entry's
// component v is v·1024, so that shades between entries are whole numbers.
struct DeepColour {
  std::uint32_t red = 0, green = 0, blue = 0;
};
inline constexpr std::uint32_t kDeepStep = 1024;
// The tone mapping shows points (and shadows) in full once they cover this
// share of a pixel's samples: a line thinner than a pixel keeps its colour.
inline constexpr std::uint64_t kCoverage = 3;
// A palette entry (R + 256·G + 65536·B, 0–63 each) as a DeepColour.
DeepColour deep_colour(std::int32_t entry);
// The shade `shade` of kShades from the entry `from` towards `to`.
inline constexpr int kShades = 256;
DeepColour between(std::int32_t from, std::int32_t to, int shade);

class PosterCanvas {
 public:
  explicit PosterCanvas(const PosterFrame& frame);
  const PosterFrame& frame() const { return frame_; }

  // The sample under the frame position (x, y), or none: the frame's pixel p
  // spans p − ½ … p + ½, as the screen's nearest-pixel rule has it. A
  // position off the frame, or not finite, has none. In IEEE double, in the
  // order written: the same sample on every machine.
  std::optional<std::size_t> sample_at(double x, double y) const {
    const double u = (x + 0.5) * sample_scale_x_ + area_first_x_;
    const double v = (y + 0.5) * sample_scale_y_ + area_first_y_;
    // Within the frame's own samples only: the NaN test fails too. There u
    // and v are not negative, so the conversion's truncation rounds them down.
    if (!(u >= area_first_x_ && u < area_end_x_ && v >= area_first_y_ && v < area_end_y_)) return std::nullopt;
    return static_cast<std::size_t>(v) * row_samples_ + static_cast<std::size_t>(u);
  }
  // Raises the sample to `value` if it holds less: safe from any thread,
  // unless the canvas has been given to one (set_one_writer).
  // (The compiler's atomic operations: the page's C++ library has no std::atomic_ref.)
  void raise(std::size_t index, std::uint16_t value) {
    std::uint16_t* const sample = &samples_[index];
    if (one_writer_) {
      if (*sample < value) *sample = value;
      return;
    }
    std::uint16_t old = __atomic_load_n(sample, __ATOMIC_RELAXED);
    while (old < value && !__atomic_compare_exchange_n(sample, &old, value, true, __ATOMIC_RELAXED, __ATOMIC_RELAXED)) {
    }
  }
  // Whether a single thread draws (plain stores) or several at once (atomic ones).
  void set_one_writer(bool one_writer) { one_writer_ = one_writer; }
  void prefetch(std::size_t index) const { __builtin_prefetch(&samples_[index], 1); }
  // Marks the sample under (x, y), if any.
  void mark(double x, double y, std::uint16_t value) {
    if (const auto index = sample_at(x, y)) raise(*index, value);
  }

  // Marks the pixel that the screen's own rule picks for a single-precision
  // position (nearest, halves to even); for the screen() frame only. False
  // when the position lies off the frame.
  bool mark_nearest(float x, float y, std::uint16_t value);

  // Draws every mark as a box of `across` × `down` samples centred on its
  // own, the highest mark under each sample winning as before: a pen as wide
  // as the marks of the screen's pixels, for an orbit of isolated points.
  void spread(int across, int down);
  // The same with a box of `eighths`/8 of the screen's pixel, in this frame's samples.
  void spread_screen_pixels(int eighths);
  // That box's sides, across and down, in this frame's samples.
  std::pair<int, int> screen_pixel_pen(int eighths) const;
  // The samples of `rect` (in samples; clipped to the frame's) become what
  // spread(across, down) makes of `source`'s there, source unchanged: a
  // piece of the spread canvas. Both canvases of the same frame.
  void spread_from(const PosterCanvas& source, int across, int down, PixelRect rect);

  // The sample's mark (for tests).
  std::uint16_t at(int column, int row) const;
  // Every sample, row by row: canvases drawn apart (each its own chunks) are
  // merged by keeping the highest mark of each, as raise() does.
  std::uint16_t* samples() { return samples_.data(); }
  const std::uint16_t* samples() const { return samples_.data(); }
  std::size_t sample_count() const { return samples_.size(); }

  // The tone mapping: every pixel the mean of its samples' colours, the
  // background's outside the frame. `point_colour` gives a key's colour.
  // Rows of W·3 components, 8 bits (0–255) or 16 (0–65535), in that order.
  template <class PointColour>
  std::vector<std::uint16_t> to_rgb(DeepColour background, DeepColour shadow, const PointColour& point_colour,
                                    int depth) const;
  // The same for the pixels of `rect` only, written into `rgb` (the whole picture's components).
  template <class PointColour>
  void to_rgb_into(std::vector<std::uint16_t>& rgb, PixelRect rect, DeepColour background, DeepColour shadow,
                   const PointColour& point_colour, int depth) const;

 private:
  PosterFrame frame_;
  double sample_scale_x_, sample_scale_y_;
  double area_first_x_, area_end_x_, area_first_y_, area_end_y_;
  std::size_t row_samples_;
  bool one_writer_ = false;
  std::vector<std::uint16_t> samples_;
};

// Marks on their way to a canvas, a few at a time: each sample is fetched
// ahead while the next marks are worked out, so that a drawing far larger
// than the caches does not wait on every mark. The canvas's rule makes the
// order of the marks irrelevant.
class MarkBatch {
 public:
  explicit MarkBatch(PosterCanvas& canvas) : canvas_(canvas) {}
  ~MarkBatch() { flush(); }
  MarkBatch(const MarkBatch&) = delete;
  MarkBatch& operator=(const MarkBatch&) = delete;

  void mark(double x, double y, std::uint16_t value) {
    const auto index = canvas_.sample_at(x, y);
    if (!index) return;
    canvas_.prefetch(*index);
    Pending& slot = pending_[next_ % kDepth];
    if (next_ >= kDepth) canvas_.raise(slot.index, slot.value);
    slot = {*index, value};
    ++next_;
  }
  void flush() {
    for (std::size_t k = next_ > kDepth ? next_ - kDepth : 0; k < next_; ++k)
      canvas_.raise(pending_[k % kDepth].index, pending_[k % kDepth].value);
    next_ = 0;
  }

 private:
  static constexpr std::size_t kDepth = 32;
  struct Pending {
    std::size_t index;
    std::uint16_t value;
  };
  PosterCanvas& canvas_;
  Pending pending_[kDepth];
  std::size_t next_ = 0;
};

// A ratio of whole numbers of deep units as 8 or 16 bits, rounded to nearest.
inline std::uint16_t deep_component(std::uint64_t numerator, std::uint64_t denominator, int depth) {
  const std::uint64_t top = depth == 16 ? 65535 : 255, whole = 63ull * kDeepStep * denominator;
  return static_cast<std::uint16_t>((numerator * top + whole / 2) / whole);
}

template <class PointColour>
std::vector<std::uint16_t> PosterCanvas::to_rgb(DeepColour background, DeepColour shadow,
                                                const PointColour& point_colour, int depth) const {
  std::vector<std::uint16_t> rgb(static_cast<std::size_t>(frame_.width) * frame_.height * 3);
  to_rgb_into(rgb, {0, 0, frame_.width, frame_.height}, background, shadow, point_colour, depth);
  return rgb;
}

template <class PointColour>
void PosterCanvas::to_rgb_into(std::vector<std::uint16_t>& rgb, PixelRect rect, DeepColour background,
                               DeepColour shadow, const PointColour& point_colour, int depth) const {
  const int s = frame_.samples, columns = frame_.width * s;
  const std::uint64_t q = static_cast<std::uint64_t>(s) * s;
  for (int y = rect.y0; y < rect.y1; ++y)
    for (int x = rect.x0; x < rect.x1; ++x) {
      // The pixel's point samples (their colours summed), shadow samples and bare ones.
      std::uint64_t sum[3] = {0, 0, 0}, points = 0, shadows = 0;
      for (int j = 0; j < s; ++j)
        for (int i = 0; i < s; ++i) {
          const std::uint16_t mark = samples_[static_cast<std::size_t>(y * s + j) * columns + (x * s + i)];
          if (mark == kNoMark) continue;
          if (mark == kShadowMark) {
            ++shadows;
            continue;
          }
          const DeepColour c = point_colour(mark - kPointMark);
          sum[0] += c.red, sum[1] += c.green, sum[2] += c.blue;
          ++points;
        }
      // Points show in their mean colour, fully once they cover 1/kCoverage of
      // the pixel; the shadow, likewise, over the rest; the background under both.
      const std::uint64_t point_share = std::min(q, kCoverage * points), shadow_share = std::min(q, kCoverage * shadows);
      const std::uint32_t bare[3] = {background.red, background.green, background.blue};
      const std::uint32_t shade[3] = {shadow.red, shadow.green, shadow.blue};
      std::uint16_t* out = &rgb[(static_cast<std::size_t>(y) * frame_.width + x) * 3];
      for (int k = 0; k < 3; ++k) {
        const std::uint64_t under = shadow_share * shade[k] + (q - shadow_share) * bare[k];  // over q
        out[k] = points == 0 ? deep_component(under, q, depth)
                             : deep_component(point_share * sum[k] * q + (q - point_share) * points * under,
                                              points * q * q, depth);
      }
    }
}

}  // namespace svc
