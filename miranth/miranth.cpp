// The spine of miranth: the start, the main loop with its key poll, and the
// start and iteration loop of each trial.
#include "miranth/miranth.h"

#include "services/fault.h"
#include "services/numbers.h"

namespace miranth {

using svc::Real;

Miranth::Miranth(svc::Screen& screen, const svc::Clock& clock, svc::TrialObserver* observer)
    : screen_(screen), clock_(clock), observer_(observer) {}

void Miranth::start() {
  svc::FaultPlace place("start");
  screen_.set_graphics_mode();

  neuron_count = 4;
  tap_count = 16;
  output_weight_scale = 0.5f;
  iteration_count = 80000;
  screen_x_max = 319;
  screen_y_max = 199;
  colour_count = 254;
  plot_start = svc::store_double(svc::divide(Real(iteration_count), Real(50)));

  // Every element 0; the sizes come from the values just set.
  input_weights.assign(neuron_count + 1, std::vector<float>(tap_count + 1, 0.0f));
  output_weights.assign(neuron_count + 1, 0.0f);
  hidden_outputs.assign(neuron_count + 1, 0.0f);
  delay_line.assign(tap_count + 1, 0.0f);
  palette_table.assign(colour_count + 2, 0);

  build_palette();
  random.seed_random(static_cast<double>(svc::clock_seconds(clock_)));
}

void Miranth::run() {
  start();
  {
    svc::FaultPlace place("main_loop");
    // Keys pressed during a trial wait for the next poll; only Escape, when a
    // poll takes it, ends the program.
    while (screen_.poll_key() != kEscape) {
      start_trial();
      iterate_trial();
      if (observer_) observer_->trial_ended(trial_summary());
    }
  }
  svc::FaultPlace place("end");
  screen_.end_program();
}

svc::TrialSummary Miranth::trial_summary() const {
  // A trial that ran all its iterations is a picture; a given-up one is none.
  return {!given_up, [this](svc::TrialFields& out) {
            out.text("end", given_up ? "given_up" : "complete");
            out.whole("iteration", last_iteration);
            out.whole("new_pixel_count", new_pixel_count);
            out.singles("output_weights",
                        std::span(output_weights).subspan(1, static_cast<std::size_t>(neuron_count)));
          }};
}

void Miranth::start_trial() {
  svc::FaultPlace place("start_trial");
  screen_.clear_screen();
  screen_.load_palette(palette_table);
  new_pixel_count = 0;
  new_network();
  if (observer_) observer_->display_prepared();
}

void Miranth::iterate_trial() {
  svc::FaultPlace place("main_loop");
  given_up = false;
  // The end value is taken once; plot_step gives up by setting n to it, and
  // the loop then ends when n is next increased.
  const std::int32_t last = iteration_count;
  for (n = 1; n <= last; n = svc::add32(n, 1)) {
    step_network();
    if (Real(n) > Real(plot_start)) plot_step();
  }
  if (!given_up) last_iteration = last;
}

}  // namespace miranth
