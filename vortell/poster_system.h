#pragma once
// vortell's system as a trial began drawing, and its drawing at any size: the
// trial's own points on the screen's frame (the proof that the mapping is the
// program's), or as many points of its orbit as a poster needs, every copy of
// the pattern for each, colours and shadows continuous.
#include <array>
#include <cstdint>

#include "frontend/poster_canvas.h"
#include "vortell/vortell.h"
#include "vortell/vortell_description.h"

namespace vortell {

// The values the plot reads, under the program's names (plot_geometry.h).
struct VortellSystem {
  double two_pi = 0;
  std::int16_t screen_width = 0, screen_height = 0, colour_count = 0;
  std::array<double, 13> coefficients{};
  std::int16_t symmetry_order = 0;
  double sector_spread = 0;
  double x_min = 0, x_max = 0, y_min = 0, y_max = 0, z_min = 0, z_max = 0;
  double shadow_x_scale = 0, shadow_y_scale = 0;
  std::array<std::int32_t, 256> palette{};  // as loaded: 0 the background, 1 the shadow
  // The first point drawn, and the plot's carried values and random stream then.
  double x = 0, y = 0, z = 0;
  double screen_x = 0, screen_y = 0;
  std::uint32_t random_state = 0;
  // Working values of the plot.
  std::int16_t sector = 0;
  double angle = 0;
  // How many points the trial drew (known when it has ended).
  long long points = 0;
};

// At display_prepared: the system as the trial begins drawing.
VortellSystem system_at_display(const Vortell& program);
// At the trial's end: how many points it drew.
void finish_system(VortellSystem& system, const Vortell& program);

// The trial's own points, each in its random copy, placed as the screen
// places them, on a canvas of PosterFrame::screen(): the screen's picture.
// Returns how many of their shadows fell off it.
long long draw_trial_points(const VortellSystem& system, svc::PosterCanvas& canvas);

// Part `chunk` of a poster: `marks` marks (points and shadows of every copy)
// from a start near the first point drawn, moved on by the chunk's number
// and taken onto the orbit first. Chunk 0 follows the trial's own orbit.
void draw_poster_chunk(const VortellSystem& system, svc::PosterCanvas& canvas, std::uint64_t chunk,
                       std::uint64_t marks);

// The colour of a point's key: between two palette entries, cyclic.
svc::DeepColour point_colour(const VortellSystem& system, int key);

// The background's and the shadow's colours, as the screen's registers 0 and 1 hold them.
inline std::int32_t background_entry(const VortellSystem& system) { return system.palette[0]; }
inline std::int32_t shadow_entry(const VortellSystem& system) { return system.palette[1]; }

// The pen a point is drawn with, in eighths of the screen's pixel: its orbit fills a fractal set, whose fine threads a fine pen keeps.
inline constexpr int kPenEighths = 2;
inline constexpr int pen_eighths(const VortellSystem&) { return kPenEighths; }

// Points a pixel unless asked otherwise (vortell_description.h says why).
inline constexpr long long default_density(const VortellSystem&) { return kDescription.poster_density; }

}  // namespace vortell
