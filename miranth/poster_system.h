#pragma once
// miranth's system as a trial began, and its drawing at any size: the trial's
// own points on the screen's frame (the proof that the mapping is the
// program's), or as many points of its network's orbit as a poster needs,
// colours on white with grey shadows, continuous.
#include <cstdint>
#include <vector>

#include "frontend/poster_canvas.h"
#include "miranth/miranth.h"
#include "miranth/miranth_description.h"

namespace miranth {

struct MiranthSystem {
  std::int16_t neuron_count = 0, tap_count = 0, screen_x_max = 0, screen_y_max = 0, colour_count = 0;
  double plot_start = 0;
  std::vector<std::vector<float>> input_weights;
  std::vector<float> output_weights;
  std::vector<float> delay_line;  // as the trial began: the last trial's
  std::vector<std::int32_t> palette_table;  // 0 the background, 1 the shadow
  std::int32_t iteration_count = 0;  // the trial's last iteration
};

// At display_prepared, before the network is drawn: the delay line the trial
// starts from and the fixed values.
MiranthSystem system_at_display(const Miranth& program);
// At the trial's end: its network (weights) and its last iteration.
void finish_system(MiranthSystem& system, const Miranth& program);

// The trial's own points, placed as the screen places them, on a canvas of
// PosterFrame::screen(): the screen's picture. Returns how many of their
// shadows fell off it.
long long draw_trial_points(const MiranthSystem& system, svc::PosterCanvas& canvas);

// Part `chunk` of a poster: `marks` marks (points and shadows) of the
// network started as the trial was, the delay line's newest tap moved on by
// the chunk's number; the first plot_start iterations are not drawn. The
// steps are the posters' own (poster_network.h), the same on every machine.
void draw_poster_chunk(const MiranthSystem& system, svc::PosterCanvas& canvas, std::uint64_t chunk,
                       std::uint64_t marks);

svc::DeepColour point_colour(const MiranthSystem& system, int key);

// The background's and the shadow's colours, as the screen's registers 0 and 1 hold them.
inline std::int32_t background_entry(const MiranthSystem& system) { return system.palette_table[0]; }
inline std::int32_t shadow_entry(const MiranthSystem& system) { return system.palette_table[1]; }

// The pen a point is drawn with, in eighths of the screen's pixel: its orbit settles on a cycle of isolated points, which the screen's own pixel joins into its picture.
inline constexpr int kPenEighths = 8;
inline constexpr int pen_eighths(const MiranthSystem&) { return kPenEighths; }

// Points a pixel unless asked otherwise (miranth_description.h says why).
inline constexpr long long default_density(const MiranthSystem&) { return kDescription.poster_density; }

}  // namespace miranth
