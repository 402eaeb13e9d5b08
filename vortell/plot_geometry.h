#pragma once
// Where a point of the orbit lands in the 320 × 200 frame, and its colour:
// the arithmetic of the plot, shared by the program (which draws on the
// screen) and its drawing at any size. `State` is the program or a copy of
// its system, with the program's member names.
#include <cmath>

#include "services/numbers.h"

namespace vortell {

// The colour's dividend: the palette position of z, 254 a cycle, before it is
// rounded down and wrapped.
template <class State>
[[gnu::always_inline]] inline svc::Real colour_dividend(const State& s) {
  using svc::Real;
  return Real(s.colour_count) * (Real(s.z) - s.z_min) / (Real(s.z_max) - s.z_min) + s.colour_count;
}

// The point (x, y) in the 320 × 200 frame, y upside down: screen_x and
// screen_y. They carry over where the bounds are flat, as in the program.
template <class State>
[[gnu::always_inline]] inline void scale_to_frame(State& s) {
  using svc::Real;
  if (s.x_max > s.x_min) s.screen_x = svc::store_double(Real(s.screen_width) * (Real(s.x) - s.x_min) / (Real(s.x_max) - s.x_min));
  if (s.y_max > s.y_min) s.screen_y = svc::store_double(Real(s.screen_height) * (Real(s.y_max) - s.y) / (Real(s.y_max) - s.y_min));
}

// The frame read as polar coordinates in copy `drawn_sector` of the pattern,
// even copies of an even order mirrored: the angle, from screen_y.
template <class State>
[[gnu::always_inline]] inline void copy_angle(State& s, svc::Real drawn_sector) {
  using svc::Real;
  // The sector as a real is the whole number it is drawn as, so the angle takes
  // it from there rather than back from the integer.
  s.sector = svc::to_int16(drawn_sector);
  s.angle = svc::store_double((Real(s.sector_spread) / s.screen_height * s.screen_y + drawn_sector) / s.symmetry_order *
                              s.two_pi);
  if (s.symmetry_order % 2 == 0 && s.sector % 2 == 0) s.angle = svc::store_double(Real(s.two_pi) / s.symmetry_order - s.angle);
}

// From the radius (screen_x) and the angle's cosine and sine to the frame
// position: the pattern fills an ellipse as wide and high as the frame.
template <class State>
[[gnu::always_inline]] inline void polar_position(State& s, svc::Real cos, svc::Real sin) {
  using svc::Real;
  s.screen_y = svc::store_double(Real(s.screen_height) * Real(0.5f) * (cos / s.screen_width * s.screen_x + 1));
  s.screen_x = svc::store_double(Real(s.screen_width) * Real(0.5f) * (sin / s.screen_width * s.screen_x + 1));
}

// The point (x, y) in copy `drawn_sector` of the pattern: screen_x and
// screen_y become its frame position. False when its angle has no sine (the
// point is not drawn).
template <class State>
[[gnu::always_inline]] inline bool place_point(State& s, svc::Real drawn_sector) {
  scale_to_frame(s);
  copy_angle(s, drawn_sector);
  if (!(std::fabs(s.angle) <= 2147483648.0)) return false;
  // cos(angle) and sin(angle), from one reduction of the angle.
  const svc::SineCosine wave = svc::sin_cos(s.angle);
  polar_position(s, wave.cos, wave.sin);
  return true;
}

// From the point's frame position to its shadow's.
template <class State>
[[gnu::always_inline]] inline void place_shadow(State& s) {
  using svc::Real;
  s.screen_x = svc::store_double((Real(s.z) - s.z_min) * s.shadow_x_scale + s.screen_x);
  s.screen_y = svc::store_double((Real(s.z) - s.z_min) * s.shadow_y_scale + s.screen_y);
}

}  // namespace vortell
