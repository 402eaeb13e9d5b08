#pragma once
// vortell: searches at random for chaotic two-dimensional quadratic maps and
// draws each one it accepts as a symmetric pattern with a random cyclic
// palette and shadows, until a key is pressed.
//
// The program-wide state is public, under its own names, so that observers and
// tests can read it; the operations work on it and take no arguments.
#include <array>
#include <cstdint>

#include "services/clock.h"
#include "services/observer.h"
#include "services/random_stream.h"
#include "services/screen.h"

namespace vortell {

// Values of trial_state.
inline constexpr std::int16_t kNewTrial = 0;
inline constexpr std::int16_t kRunning = 1;
inline constexpr std::int16_t kQuit = 2;

// The first reason a trial ended, in the order the iteration meets them.
enum class TrialEnd { none, flat, escaped, not_chaotic, limit };
const char* trial_end_name(TrialEnd end);

class Vortell {
 public:
  Vortell(svc::Screen& screen, const svc::Clock& clock, svc::TrialObserver* observer = nullptr);

  // The whole program: start, trials until a key, the quit path.
  void run();
  // The start of the program: constants, seed, graphics mode.
  void start();

  // Gives the per-trial variables their set-up values; trial_state := running.
  void set_up_trial();
  // Applies the map to (x, y): x_new, y_new, z_new; iteration + 1.
  void map_step();
  // Bounds, palette and scaling, or a plotted point, by iteration.
  void display_step();
  // Escape test, companion step, chaos test, limit test, key poll, move.
  void test_step();
  void gather_bounds();
  void prepare_display();
  void plot_point();
  // The trial that has just ended, as its observers are told it.
  svc::TrialSummary trial_summary() const;

  // Values fixed at start.
  double two_pi = 0;
  double iteration_limit = 0;
  std::int16_t screen_width = 0;
  std::int16_t screen_height = 0;
  std::int16_t colour_count = 0;

  std::int16_t trial_state = kNewTrial;

  // The orbit, its companion and the Lyapunov estimate.
  double x = 0, y = 0, z = 0;
  double x_new = 0, y_new = 0, z_new = 0;
  double companion_x = 0, companion_y = 0, companion_z = 0;
  double saved_x = 0, saved_y = 0, saved_z = 0;
  double separation_x = 0, separation_y = 0, separation_z = 0;
  double separation_squared = 0, growth = 0, rescale = 0;
  double log_sum = 0, log_count = 0, lyapunov = 0;
  double iteration = 0;
  std::int16_t symmetry_order = 0;
  double sector_spread = 0;
  std::array<double, 13> coefficients{};  // a1 … a12 at indices 1 … 12

  // Bounds, palette and shadow scales.
  double x_min = 0, x_max = 0, y_min = 0, y_max = 0, z_min = 0, z_max = 0;
  double phase_blue = 0, phase_green = 0, phase_red = 0;
  std::int16_t frequency_blue = 0, frequency_green = 0, frequency_red = 0;
  std::int16_t tint_index = 0;
  std::int16_t blue = 0, green = 0, red = 0;
  std::array<std::int32_t, 256> palette{};
  double shadow_x_scale = 0, shadow_y_scale = 0;

  // Symmetric plotting; screen_x and screen_y carry over between points and trials.
  std::int16_t sector = 0;
  double angle = 0;
  double screen_x = 0, screen_y = 0;
  std::int16_t colour = 0;

  svc::RandomStream random;

  // Why the current (or last) trial ended; none while it runs.
  TrialEnd trial_end = TrialEnd::none;

 private:
  void end_trial(TrialEnd reason);
  std::int16_t colour_component(std::int16_t frequency, double phase, std::int16_t i) const;

  svc::Screen& screen_;
  const svc::Clock& clock_;
  svc::TrialObserver* observer_;
};

}  // namespace vortell
