// miranth's fixed palette: white background, grey shadow, and for the points
// three cosine waves a third of a turn apart.
#include "miranth/miranth.h"
#include "services/fault.h"
#include "services/numbers.h"

namespace miranth {
namespace {

using svc::Real;

// floor(32 + 32·cos(t + phase)) in extended precision: just below 64 where
// the angle is a little above a multiple of 2π, so never 64.
std::int16_t cosine_component(Real t, Real phase) {
  return svc::to_int16(svc::floor_real(Real(32) + Real(32) * svc::cos(t + phase)));
}

}  // namespace

void Miranth::build_palette() {
  svc::FaultPlace place("build_palette");
  palette_table[0] = svc::palette_entry(63, 63, 63);
  palette_table[1] = svc::palette_entry(55, 55, 55);
  const std::int16_t last = svc::wrap16(colour_count + 1);
  for (std::int16_t i = 2; i <= last; ++i) {
    const Real t = Real(i) * Real(0.02464f);
    const std::int16_t blue = cosine_component(t, 0);
    const std::int16_t green = cosine_component(t, Real(4.1888f));
    const std::int16_t red = cosine_component(t, Real(2.0944f));
    palette_table[i] = svc::add32(svc::add32(red, svc::mul32(256, green)), svc::mul32(65536, blue));
  }
}

}  // namespace miranth
