// The bounds of the orbit, the random cyclic palette and the shadow scales.
#include "services/fault.h"
#include "services/numbers.h"
#include "vortell/vortell.h"

namespace vortell {

using svc::Real;

// Each axis tests the minimum first, so a value that sets a new minimum leaves the maximum as it
// was, even on the first point.
void Vortell::gather_bounds() {
  svc::FaultPlace place("gather_bounds");
  // A value is only compared with the maximum when it is not a new minimum.
  if (x < x_min) x_min = x;
  else if (x > x_max) x_max = x;
  if (y < y_min) y_min = y;
  else if (y > y_max) y_max = y;
  if (z < z_min) z_min = z;
  else if (z > z_max) z_max = z;
}

// Maps the sine's -1 … 1 onto 0 … 63: a sine of 0 gives 32, 0.5 gives 48, -1 gives 0. A whole
// frequency makes i and i + colour_count the same colour, so the palette closes on itself.
std::int16_t Vortell::colour_component(std::int16_t frequency, double phase, std::int16_t i) const {
  const Real wave = svc::sin(Real(frequency) * (Real(i) / colour_count + phase) * two_pi);
  const std::int16_t component = svc::to_int16(svc::floor_real(wave * Real(32.0) + Real(32.0)));
  // A sine of exactly 1 would give 64, which no palette register holds.
  return component == 64 ? std::int16_t{63} : component;
}

// Needs the z bounds already gathered, as the shadow scales divide by their span.
void Vortell::prepare_display() {
  svc::FaultPlace place("prepare_display");
  const auto frequency = [this] {
    return svc::to_int16(svc::floor_real(Real(random.random_uniform()) * Real(3.0f)) + Real(1.0f));
  };
  // The draws come from one random sequence, so changing their order changes the palette.
  phase_blue = random.random_uniform();
  frequency_blue = frequency();
  phase_green = random.random_uniform();
  frequency_green = frequency();
  phase_red = random.random_uniform();
  frequency_red = frequency();
  // For a draw from 0 to below 1 this lands in 2 … colour_count + 1, the loop's own range.
  tint_index = svc::to_int16(svc::floor_real(Real(colour_count) * random.random_uniform() + Real(2.0f)));

  for (std::int16_t i = 2; i <= colour_count + 1; ++i) {
    blue = colour_component(frequency_blue, phase_blue, i);
    green = colour_component(frequency_green, phase_green, i);
    red = colour_component(frequency_red, phase_red, i);
    palette[i] = svc::add32(svc::add32(svc::mul32(blue, 65536), svc::mul32(green, 256)), red);
    if (i == tint_index) {
      // Each component is rounded down before packing, so blue's fraction cannot spill into green:
      // blue 33 halved is 16.
      const auto tint = [this](Real divisor) {
        return svc::to_int32(svc::floor_real(Real(blue) / divisor) * Real(65536.0) +
                             svc::floor_real(Real(green) / divisor) * Real(256.0f) +
                             svc::floor_real(Real(red) / divisor));
      };
      palette[0] = tint(Real(2.0f));
      palette[1] = tint(Real(3.0f));
    }
  }

  screen_.clear_screen();
  screen_.load_palette(palette);
  // place_shadow multiplies z - z_min by this: the shift grows from 0 to 5% of the width, 16
  // pixels of 320, at z_max.
  shadow_x_scale = svc::store_double(svc::divide(Real(screen_width) * Real(0.05f), Real(z_max) - z_min));
  shadow_y_scale = svc::store_double(svc::divide(Real(screen_height) * Real(0.05f), Real(z_max) - z_min));
  if (observer_) observer_->display_prepared();
}

}  // namespace vortell
