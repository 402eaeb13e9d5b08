/*
 * Redraws a miranth trial from a copy of its state. system_at_display has to take the delay line
 * before the trial's iterations shift it, and finish_system adds the weights and last iteration
 * once the trial has ended; both drawing functions need the two. draw_trial_points repeats the
 * program's own steps and rounding, while draw_poster_chunk runs PosterNetwork and leaves
 * positions unrounded.
 */
#include "miranth/poster_system.h"

#include "miranth/plot_geometry.h"
#include "miranth/poster_network.h"
#include "services/clock.h"
#include "services/memory_screen.h"
#include "services/numbers.h"

namespace miranth {
namespace {

using svc::Real;

// The program's own network step, on a program of its own.
class Network {
 public:
  explicit Network(const MiranthSystem& s) {
    program_.neuron_count = s.neuron_count;
    program_.tap_count = s.tap_count;
    program_.input_weights = s.input_weights;
    program_.output_weights = s.output_weights;
    program_.delay_line = s.delay_line;
    // The arrays are filled here because start() is not called; 0.5 is the value new_network gives
    // each neuron.
    program_.hidden_outputs.assign(s.neuron_count + 1, 0.5f);
  }
  const std::vector<float>& step() {
    program_.step_network();
    return program_.hidden_outputs;
  }
  std::vector<float>& delay_line() { return program_.delay_line; }

 private:
  svc::MemoryScreen screen_;
  svc::FixedClock clock_{svc::TimeOfDay{}};
  // Declared last, since it keeps references to screen_ and clock_, which must exist first.
  Miranth program_{screen_, clock_};
};

}  // namespace

MiranthSystem system_at_display(const Miranth& p) {
  MiranthSystem s;
  s.neuron_count = p.neuron_count;
  s.tap_count = p.tap_count;
  s.screen_x_max = p.screen_x_max;
  s.screen_y_max = p.screen_y_max;
  s.colour_count = p.colour_count;
  s.plot_start = p.plot_start;
  s.delay_line = p.delay_line;
  s.palette_table = p.palette_table;
  return s;
}

void finish_system(MiranthSystem& s, const Miranth& p) {
  s.input_weights = p.input_weights;
  s.output_weights = p.output_weights;
  // A trial that gave up at iteration 5000 is replayed for 5000 steps, not 80000.
  s.iteration_count = p.last_iteration;
}

long long draw_trial_points(const MiranthSystem& s, svc::PosterCanvas& canvas) {
  Network network(s);
  const Real x_max = s.screen_x_max, y_max = s.screen_y_max, top = Real(s.colour_count) + Real(1);
  long long shadows_off = 0;
  for (std::int32_t n = 1; n <= s.iteration_count; ++n) {
    const std::vector<float>& x = network.step();
    if (!(Real(n) > Real(s.plot_start))) continue;
    const std::int16_t px = svc::to_int16(frame_x(x[1], x_max)), py = svc::to_int16(frame_y(x[2], y_max));
    const std::int16_t reach = svc::to_int16(shadow_reach(x[3], x_max));
    // X(4) = 1 gives 254 + 2 = 256, past the palette's last entry, so top holds it at 255.
    const Real colour = svc::floor_real(palette_position(x[4], s.colour_count)) + Real(2);
    const int index = svc::to_int16(colour < top ? colour : top);
    canvas.mark_nearest(px, py, static_cast<std::uint16_t>(svc::kPointMark + (index - 2) * svc::kShades));
    if (!canvas.mark_nearest(svc::wrap16(px + reach), svc::wrap16(py + reach), svc::kShadowMark)) ++shadows_off;
  }
  return shadows_off;
}

void draw_poster_chunk(const MiranthSystem& s, svc::PosterCanvas& canvas, std::uint64_t chunk, std::uint64_t marks) {
  PosterNetwork network(s);
  // Chunk 0 keeps the trial's own tap; chunk 3 starts 3·2^-24 higher.
  network.set_newest_tap(network.newest_tap() + static_cast<double>(chunk) * 0x1p-24);
  // The plot's geometry (plot_geometry.h) in IEEE double, in its order.
  const double x_max = s.screen_x_max, y_max = s.screen_y_max, colours = s.colour_count;
  // With 254 colours, X(4) = 1 gives key 254·kShades, one past the last, hence the cap.
  const int last_key = s.colour_count * svc::kShades - 1;
  for (std::int32_t n = 1; Real(n) <= Real(s.plot_start); ++n) network.step();
  svc::MarkBatch batch(canvas);
  // Each step makes two marks, so an odd count is rounded up: 5 gives 6.
  for (std::uint64_t done = 0; done < marks; done += 2) {
    network.step();
    const double fx = (x_max + x_max * network.output(1)) * 0.5, fy = (y_max - y_max * network.output(2)) * 0.5;
    const double reach = (x_max + x_max * network.output(3)) * static_cast<double>(0.025f);
    // The palette position in shades, 0 … colour_count·kShades (X(4) lies in −1 … 1): truncated is rounded down.
    const int key = static_cast<int>(colours * (network.output(4) * 0.5 + 0.5) * svc::kShades);
    batch.mark(fx, fy, static_cast<std::uint16_t>(svc::kPointMark + (key < last_key ? key : last_key)));
    batch.mark(fx + reach, fy + reach, svc::kShadowMark);
  }
}

svc::DeepColour point_colour(const MiranthSystem& s, int key) {
  // The palette is not cyclic: the last entry has no next one.
  const int entry = 2 + key / svc::kShades, next = entry + 1 <= s.colour_count + 1 ? entry + 1 : entry;
  const int shade = key % svc::kShades;
  // The highest key gives entry 2 + 253 = 255, where next is also 255, so the blend stays within
  // the table.
  return svc::between(s.palette_table[entry], s.palette_table[next], shade);
}

}  // namespace miranth
