#pragma once
// How far a miranth picture has grown: its points are drawn from past
// plot_start to the trial's last iteration; a trial that gave up has gone as
// far as the iteration that gave up (its counter is set to the end then).
#include <algorithm>

#include "frontend/drawing_schedule.h"
#include "miranth/miranth.h"

namespace miranth {

inline svc::PictureProgress picture_progress(const Miranth& p) {
  const double whole = p.iteration_count - p.plot_start;
  const double done = std::clamp((p.given_up ? p.last_iteration : p.n) - p.plot_start, 0.0, whole);
  return {static_cast<std::uint64_t>(done), static_cast<std::uint64_t>(whole)};
}

}  // namespace miranth
