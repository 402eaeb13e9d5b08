#pragma once
// miranth: builds random small neural networks whose output feeds back through
// a delay line, iterates each one and draws the states of its hidden neurons
// as a shadowed picture on white, until Escape is read at a trial start.
//
// The program-wide state is public, under its own names, so that observers and
// tests can read it; the operations work on it and take no arguments.
#include <cstdint>
#include <string_view>
#include <vector>

#include "services/clock.h"
#include "services/observer.h"
#include "services/random_stream.h"
#include "services/screen.h"

namespace miranth {

// The key that ends the program when a trial-start poll takes it.
inline constexpr std::string_view kEscape = "\x1b";

class Miranth {
 public:
  Miranth(svc::Screen& screen, const svc::Clock& clock, svc::TrialObserver* observer = nullptr);

  // The whole program: start, one trial per key poll until Escape, the end.
  void run();
  // The start of the program, in order: graphics mode, the values fixed at
  // start, the arrays, the palette, the seed.
  void start();

  // Fills palette_table: white, the shadow grey, three phase-shifted cosines.
  void build_palette();
  // Clear, palette load, new_pixel_count := 0, new_network.
  void start_trial();
  // Draws W and V and resets X.
  void new_network();
  // One iteration: output, delay-line shift, hidden layer.
  void step_network();
  // Give-up test, then the point and its shadow.
  void plot_step();
  // The iteration loop of one trial (after start_trial): n from 1 to
  // iteration_count, plotting after plot_start; sets given_up and last_iteration.
  void iterate_trial();
  // The trial that has just ended, as its observers are told it.
  svc::TrialSummary trial_summary() const;

  // Values fixed at start.
  std::int16_t neuron_count = 0;         // N
  std::int16_t tap_count = 0;            // M
  float output_weight_scale = 0;
  std::int32_t iteration_count = 0;
  std::int16_t screen_x_max = 0;
  std::int16_t screen_y_max = 0;
  std::int16_t colour_count = 0;
  double plot_start = 0;                 // iteration_count / 50

  // The arrays, created once at start; index 0 of W (either index), V and X is unused.
  std::vector<std::vector<float>> input_weights;  // W(i, j), 0..N by 0..M
  std::vector<float> output_weights;              // V(i), 0..N
  std::vector<float> hidden_outputs;              // X(i), 0..N
  std::vector<float> delay_line;                  // D(0) being formed, D(1) newest .. D(M) oldest
  std::vector<std::int32_t> palette_table;        // 0..colour_count + 1

  float weighted_sum = 0;  // S

  // The trial's iteration counter and the plot.
  std::int32_t n = 0;
  std::int32_t new_pixel_count = 0;
  std::int16_t plot_x = 0;
  std::int16_t plot_y = 0;
  std::int16_t shadow_offset = 0;
  std::int16_t plot_colour = 0;

  // How the current (or last) trial ended: whether the give-up test fired, and
  // the number of its last iteration (the one that gave up, or iteration_count).
  bool given_up = false;
  std::int32_t last_iteration = 0;

  svc::RandomStream random;

 private:
  svc::Screen& screen_;
  const svc::Clock& clock_;
  svc::TrialObserver* observer_;
};

}  // namespace miranth
