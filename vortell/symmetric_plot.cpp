// One point of the orbit in a random copy of the symmetric pattern, with its shadow.
#include <cmath>

#include "services/fault.h"
#include "services/numbers.h"
#include "vortell/vortell.h"

namespace vortell {

using svc::Real;

void Vortell::plot_point() {
  svc::FaultPlace place("plot_point");
  // The colour cycles through the 254 picture entries with z. It depends on
  // nothing below, so it is formed first, and the processor works it out
  // alongside the angle and its sine.
  const Real dividend =
      svc::floor_real(Real(colour_count) * (Real(z) - z_min) / (Real(z_max) - z_min) + colour_count);

  // The point in a 320 × 200 frame, y upside down.
  if (x_max > x_min) screen_x = svc::store_double(Real(screen_width) * (Real(x) - x_min) / (Real(x_max) - x_min));
  if (y_max > y_min) screen_y = svc::store_double(Real(screen_height) * (Real(y_max) - y) / (Real(y_max) - y_min));

  // The frame read as polar coordinates in a random sector, even sectors of an
  // even order mirrored.
  // The sector as a real is the whole number it is drawn as, so the angle takes
  // it from there rather than back from the integer.
  const Real drawn_sector = svc::floor_real(Real(symmetry_order) * random.random_uniform());
  sector = svc::to_int16(drawn_sector);
  angle = svc::store_double((Real(sector_spread) / screen_height * screen_y + drawn_sector) / symmetry_order * two_pi);
  if (symmetry_order % 2 == 0 && sector % 2 == 0) angle = svc::store_double(Real(two_pi) / symmetry_order - angle);

  // A point strayed so far that its angle has no sine is not drawn.
  if (!(std::fabs(angle) <= 2147483648.0)) return;
  // cos(angle) and sin(angle), from one reduction of the angle.
  const svc::SineCosine wave = svc::sin_cos(angle);
  screen_y = svc::store_double(Real(screen_height) * Real(0.5f) * (wave.cos / screen_width * screen_x + 1));
  screen_x = svc::store_double(Real(screen_width) * Real(0.5f) * (wave.sin / screen_width * screen_x + 1));

  // Nor is one whose colour lies beyond any 32-bit value.
  if (dividend < Real(-2147483648.0L) || dividend > Real(2147483647.0L)) return;
  colour = svc::wrap16(svc::add32(svc::rem32(svc::to_int32(dividend), colour_count), 2));

  const float px = static_cast<float>(screen_x), py = static_cast<float>(screen_y);
  if (screen_.read_pixel(px, py) < colour) screen_.set_pixel(px, py, colour);

  screen_x = svc::store_double((Real(z) - z_min) * shadow_x_scale + screen_x);
  screen_y = svc::store_double((Real(z) - z_min) * shadow_y_scale + screen_y);
  const float sx = static_cast<float>(screen_x), sy = static_cast<float>(screen_y);
  if (screen_.read_pixel(sx, sy) == 0) screen_.set_pixel(sx, sy, 1);
}

}  // namespace vortell
