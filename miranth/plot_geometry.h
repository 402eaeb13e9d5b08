#pragma once
// Where a state of miranth's hidden neurons lands in the 320 × 200 frame, and
// its colour, before they are rounded to whole pixels and an index: shared by
// the program and its drawing at any size.
#include "services/numbers.h"

namespace miranth {

// X(1) across and X(2) up, each from −1 … 1 to 0 … the last pixel.
inline svc::Real frame_x(svc::Real x1, svc::Real x_max) { return (x_max + x_max * x1) * svc::Real(0.5); }
inline svc::Real frame_y(svc::Real x2, svc::Real y_max) { return (y_max - y_max * x2) * svc::Real(0.5); }
// X(3): how far the shadow falls, right and down alike.
inline svc::Real shadow_reach(svc::Real x3, svc::Real x_max) { return (x_max + x_max * x3) * svc::Real(0.025f); }
// X(4): the palette position, 0 … colour_count.
inline svc::Real palette_position(svc::Real x4, svc::Real colour_count) {
  return colour_count * (x4 * svc::Real(0.5) + svc::Real(0.5));
}

}  // namespace miranth
