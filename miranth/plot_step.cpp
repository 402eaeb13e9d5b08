// Plotting a miranth point with its shadow, and the rule that gives a trial up
// once too few points land on new pixels.
#include "miranth/miranth.h"
#include "miranth/plot_geometry.h"
#include "services/fault.h"
#include "services/numbers.h"

namespace miranth {

using svc::Real;

void Miranth::plot_step() {
  svc::FaultPlace place("plot_step");
  // After a grace of 50 plotted iterations, at least one new pixel per ten.
  // The iteration that gives up still draws its point.
  const std::int32_t needed = svc::add32(svc::mul32(10, new_pixel_count), 50);
  if (Real(needed) < Real(n) - Real(plot_start)) {
    given_up = true;
    last_iteration = n;
    n = iteration_count;
  }

  const Real x1 = hidden_outputs[1], x2 = hidden_outputs[2];
  const Real x3 = hidden_outputs[3], x4 = hidden_outputs[4];
  const Real x_max = screen_x_max, y_max = screen_y_max;
  plot_x = svc::to_int16(frame_x(x1, x_max));
  plot_y = svc::to_int16(frame_y(x2, y_max));
  shadow_offset = svc::to_int16(shadow_reach(x3, x_max));
  // X(4) = 1 would give colour_count + 2: the colour stops at the last entry.
  const Real colour = svc::floor_real(palette_position(x4, colour_count)) + Real(2);
  const Real top = Real(colour_count) + Real(1);
  plot_colour = svc::to_int16(colour < top ? colour : top);

  // A point wins over a lower colour index; it counts when it lands on the
  // background or a shadow.
  const std::int16_t p = screen_.read_pixel(plot_x, plot_y);
  if (p < 2) new_pixel_count = svc::add32(new_pixel_count, 1);
  if (p < plot_colour) screen_.set_pixel(plot_x, plot_y, plot_colour);

  // The shadow falls only on the background, and off the screen on nothing.
  plot_x = svc::wrap16(plot_x + shadow_offset);
  plot_y = svc::wrap16(plot_y + shadow_offset);
  if (screen_.read_pixel(plot_x, plot_y) == 0) screen_.set_pixel(plot_x, plot_y, 1);
}

}  // namespace miranth
