#pragma once
// How far a vortell picture has grown: its points are drawn from iteration
// 1000, where the display is prepared, to the limit.
#include <algorithm>

#include "frontend/drawing_schedule.h"
#include "vortell/vortell.h"

namespace vortell {

inline constexpr double kDisplayIteration = 1000;

inline svc::PictureProgress picture_progress(const Vortell& p) {
  const double whole = p.iteration_limit - kDisplayIteration;
  const double done = std::clamp(p.iteration - kDisplayIteration, 0.0, whole);
  return {static_cast<std::uint64_t>(done), static_cast<std::uint64_t>(whole)};
}

}  // namespace vortell
