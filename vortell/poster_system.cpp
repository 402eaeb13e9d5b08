#include "vortell/poster_system.h"

#include <cmath>

#include "services/clock.h"
#include "services/fault.h"
#include "services/memory_screen.h"
#include "services/numbers.h"
#include "services/random_stream.h"
#include "vortell/plot_geometry.h"
#include "vortell/poster_sine_cosine.h"

namespace vortell {
namespace {

using svc::Real;

// The program's own map step, on a program of its own.
class Orbit {
 public:
  explicit Orbit(const std::array<double, 13>& coefficients) { program_.coefficients = coefficients; }
  // Moves (x, y, z) one step on; false once the orbit has escaped.
  bool step(VortellSystem& s) {
    program_.x = s.x;
    program_.y = s.y;
    program_.map_step();
    s.x = program_.x_new;
    s.y = program_.y_new;
    s.z = program_.z_new;
    return svc::fabs(Real(s.x)) + svc::fabs(Real(s.y)) + svc::fabs(Real(s.z)) <= Real(1000000);
  }

 private:
  svc::MemoryScreen screen_;
  svc::FixedClock clock_{svc::TimeOfDay{}};
  Vortell program_{screen_, clock_};
};

constexpr int kWarmUp = 1000;

}  // namespace

VortellSystem system_at_display(const Vortell& p) {
  VortellSystem s;
  s.two_pi = p.two_pi;
  s.screen_width = p.screen_width;
  s.screen_height = p.screen_height;
  s.colour_count = p.colour_count;
  s.coefficients = p.coefficients;
  s.symmetry_order = p.symmetry_order;
  s.sector_spread = p.sector_spread;
  s.x_min = p.x_min, s.x_max = p.x_max, s.y_min = p.y_min, s.y_max = p.y_max, s.z_min = p.z_min, s.z_max = p.z_max;
  s.shadow_x_scale = p.shadow_x_scale;
  s.shadow_y_scale = p.shadow_y_scale;
  s.palette = p.palette;
  // The display is prepared in the iteration before the first point: that
  // point is the one the map has just made.
  s.x = p.x_new, s.y = p.y_new, s.z = p.z_new;
  s.screen_x = p.screen_x, s.screen_y = p.screen_y;
  s.random_state = p.random.random_state;
  return s;
}

void finish_system(VortellSystem& system, const Vortell& program) {
  system.points = static_cast<long long>(program.iteration) - 1000;
}

long long draw_trial_points(const VortellSystem& system, svc::PosterCanvas& canvas) {
  VortellSystem s = system;
  Orbit orbit(s.coefficients);
  svc::RandomStream random;
  random.random_state = s.random_state;
  long long shadows_off = 0;
  for (long long k = 0; k < s.points; ++k) {
    if (k > 0) orbit.step(s);
    const Real dividend = svc::floor_real(colour_dividend(s));
    if (!place_point(s, svc::floor_real(Real(s.symmetry_order) * random.random_uniform()))) continue;
    if (dividend < Real(-2147483648.0L) || dividend > Real(2147483647.0L)) continue;
    const int colour = svc::wrap16(svc::add32(svc::rem32(svc::to_int32(dividend), s.colour_count), 2));
    // An index above the shadow's is a point; the shadow's own is a shadow; below, nothing.
    if (colour >= 2) canvas.mark_nearest(static_cast<float>(s.screen_x), static_cast<float>(s.screen_y),
                                         static_cast<std::uint16_t>(svc::kPointMark + (colour - 2) * svc::kShades));
    else if (colour == 1) canvas.mark_nearest(static_cast<float>(s.screen_x), static_cast<float>(s.screen_y), svc::kShadowMark);
    place_shadow(s);
    if (!canvas.mark_nearest(static_cast<float>(s.screen_x), static_cast<float>(s.screen_y), svc::kShadowMark))
      ++shadows_off;
  }
  return shadows_off;
}

void draw_poster_chunk(const VortellSystem& system, svc::PosterCanvas& canvas, std::uint64_t chunk, std::uint64_t marks) {
  VortellSystem s = system;
  s.x = svc::store_double(Real(s.x) + Real(chunk) * Real(0x1p-32L));
  Orbit orbit(s.coefficients);
  svc::MarkBatch batch(canvas);
  try {
    if (chunk > 0)
      for (int k = 0; k < kWarmUp; ++k)
        if (!orbit.step(s)) return;
    // Every copy of a point is one copy's turned by whole sectors (and
    // mirrored for even copies of an even order): the turns' cosines and
    // sines are taken once, and each copy's from that copy's angle.
    const int copies = s.symmetry_order;
    struct Turn {
      double cos, sin;
    };
    std::array<Turn, 16> turns{};
    for (int k = 0; k < copies; ++k) {
      const svc::SineCosine turn = svc::sin_cos(svc::store_double(Real(k) / copies * s.two_pi));
      turns[k] = {static_cast<double>(turn.cos), static_cast<double>(turn.sin)};
    }
    const bool mirrored = copies % 2 == 0;
    const Real cycle = Real(s.colour_count) * svc::kShades;
    const double width = s.screen_width, half_width = width * 0.5, half_height = s.screen_height * 0.5;
    for (std::uint64_t done = 0; done < marks; done += 2 * static_cast<std::uint64_t>(copies)) {
      // The palette position of z, in shades, wrapped into one cycle.
      const Real shade = svc::floor_real(colour_dividend(s) * Real(svc::kShades));
      scale_to_frame(s);
      copy_angle(s, Real(1));  // copy 1 is plain for every order
      if (shade >= 0 && shade < Real(2147483647.0L) && std::fabs(s.angle) <= 2147483648.0) {
        const Real wrapped = shade - svc::floor_real(shade / cycle) * cycle;
        const auto key = static_cast<std::uint16_t>(svc::kPointMark + static_cast<int>(static_cast<double>(wrapped)));
        // polar_position and place_shadow in IEEE double, in the order
        // written, with a sine and cosine of our own; the radius's share of
        // the frame and the shadow's offsets are taken once for every copy.
        const PosterSineCosine wave = poster_sin_cos(s.angle);
        const double cos = wave.cos, sin = wave.sin;
        const double share = s.screen_x / width, depth = s.z - s.z_min;
        const double shadow_x = depth * s.shadow_x_scale, shadow_y = depth * s.shadow_y_scale;
        for (int copy = 0; copy < copies; ++copy) {
          // With a the angle of copy 1 and t a sector's turn: a plain copy k
          // lies at a + (k − 1)·t, a mirrored one at (2 − k)·t − a.
          const bool mirror = mirrored && copy % 2 == 0;
          const Turn& turn = turns[mirror ? (copies + 2 - copy) % copies : (copies + copy - 1) % copies];
          const double sign = mirror ? -1 : 1;
          const double y = half_height * ((turn.cos * cos - sign * turn.sin * sin) * share + 1);
          const double x = half_width * ((turn.sin * cos + sign * turn.cos * sin) * share + 1);
          batch.mark(x, y, key);
          batch.mark(shadow_x + x, shadow_y + y, svc::kShadowMark);
          // Where the bounds are flat, the frame position carries over, as in the program.
          s.screen_x = shadow_x + x, s.screen_y = shadow_y + y;
        }
      }
      if (!orbit.step(s)) return;
    }
  } catch (const svc::Fault&) {
    // An orbit that strays beyond what the arithmetic holds ends its chunk.
  }
}

svc::DeepColour point_colour(const VortellSystem& system, int key) {
  const int entry = 2 + key / svc::kShades, next = entry == 255 ? 2 : entry + 1, shade = key % svc::kShades;
  return svc::between(system.palette[entry], system.palette[next], shade);
}

}  // namespace vortell
