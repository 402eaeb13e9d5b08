// One point of the orbit in a random copy of the symmetric pattern, with its shadow.
#include "services/fault.h"
#include "services/numbers.h"
#include "vortell/plot_geometry.h"
#include "vortell/vortell.h"

namespace vortell {

using svc::Real;

void Vortell::plot_point() {
  svc::FaultPlace place("plot_point");
  // The colour cycles through the 254 picture entries with z. It depends on
  // nothing below, so it is formed first, and the processor works it out
  // alongside the angle and its sine.
  const Real dividend = svc::floor_real(colour_dividend(*this));

  // The point in a 320 × 200 frame, y upside down, read as polar coordinates
  // in a random sector, even sectors of an even order mirrored. A point
  // strayed so far that its angle has no sine is not drawn.
  if (!place_point(*this, svc::floor_real(Real(symmetry_order) * random.random_uniform()))) return;

  // Nor is one whose colour lies beyond any 32-bit value.
  if (dividend < Real(-2147483648.0L) || dividend > Real(2147483647.0L)) return;
  colour = svc::wrap16(svc::add32(svc::rem32(svc::to_int32(dividend), colour_count), 2));

  const float px = static_cast<float>(screen_x), py = static_cast<float>(screen_y);
  if (screen_.read_pixel(px, py) < colour) screen_.set_pixel(px, py, colour);

  place_shadow(*this);
  const float sx = static_cast<float>(screen_x), sy = static_cast<float>(screen_y);
  if (screen_.read_pixel(sx, sy) == 0) screen_.set_pixel(sx, sy, 1);
}

}  // namespace vortell
