/*
 * Repeats random trials until a key ends the program: each draws a map's parameters, then runs the
 * map, display and test steps in turn until trial_state leaves kRunning. trial_state steers both
 * loops in run(), while trial_end keeps the reason for the summary. The random stream is seeded
 * once, in start(), and runs on from trial to trial.
 */
#include "vortell/vortell.h"

#include "services/fault.h"
#include "services/numbers.h"

namespace vortell {

using svc::Real;

const char* trial_end_name(TrialEnd end) {
  switch (end) {
    case TrialEnd::flat: return "flat";
    case TrialEnd::escaped: return "escaped";
    case TrialEnd::not_chaotic: return "not_chaotic";
    case TrialEnd::limit: return "limit";
    case TrialEnd::none: break;
  }
  return "none";
}

Vortell::Vortell(svc::Screen& screen, const svc::Clock& clock, svc::TrialObserver* observer)
    : screen_(screen), clock_(clock), observer_(observer) {}

void Vortell::start() {
  svc::FaultPlace place("start");
  iteration_limit = 61000;
  two_pi = svc::store_double(svc::atan(Real(1.0f)) * Real(8.0f));
  random.seed_random(static_cast<double>(svc::clock_seconds(clock_)));
  screen_.set_graphics_mode();
  screen_width = 320;
  screen_height = 200;
  colour_count = 254;
}

void Vortell::run() {
  start();
  while (trial_state == kNewTrial) {
    set_up_trial();
    while (trial_state == kRunning) {
      map_step();
      display_step();
      test_step();
    }
    // A trial cut short by a key has kQuit here and is not reported.
    if (trial_state == kNewTrial && observer_) observer_->trial_ended(trial_summary());
  }
  svc::FaultPlace place("quit");
  screen_.reset_palette();
  screen_.clear_screen();
  screen_.end_program();
}

svc::TrialSummary Vortell::trial_summary() const {
  // A trial whose screen was cleared and palette loaded is a picture: it
  // reached iteration 1000 with an orbit that moved.
  return {iteration >= 1000 && trial_end != TrialEnd::flat, [this](svc::TrialFields& out) {
            out.text("end", trial_end_name(trial_end));
            out.real("iteration", iteration);
            out.real("lyapunov", lyapunov);
            out.whole("symmetry_order", symmetry_order);
            out.real("sector_spread", sector_spread);
            // Skips the unused index 0. The callback reads the members when it is called, so call
            // it before the next set_up_trial().
            out.reals("coefficients", std::span(coefficients).subspan(1));
          }};
}

void Vortell::end_trial(TrialEnd reason) {
  trial_state = kNewTrial;
  // After a flat end in display_step(), test_step() still runs in that iteration; its reason must
  // not replace the first.
  if (trial_end == TrialEnd::none) trial_end = reason;
}

void Vortell::set_up_trial() {
  svc::FaultPlace place("set_up_trial");
  x = svc::store_double(Real(0.05f));
  y = svc::store_double(Real(0.05f));
  z = svc::store_double(Real(0.05f));
  companion_x = svc::store_double(Real(x) + Real(0.000001f));
  companion_y = y;
  companion_z = z;
  trial_state = kRunning;
  trial_end = TrialEnd::none;
  log_sum = 0;
  iteration = 0;
  log_count = 0;
  x_min = 1000000;
  // Minimum above maximum at first, so untouched bounds never look like the equal ones of a flat
  // orbit.
  x_max = -x_min;
  y_min = x_min;
  y_max = x_max;
  z_min = x_min;
  z_max = x_max;
  // A draw in [0, 1) gives 2 to 9: 0.4 · 8 = 3.2, floor 3, order 5.
  symmetry_order = svc::to_int16(svc::floor_real(Real(random.random_uniform()) * Real(8.0f)) + Real(2.0f));
  sector_spread = svc::store_double(Real(random.random_uniform()) * Real(1.5f) + Real(0.5f));
  // Tenths from -1.2 to 1.2: a draw of 0.9 gives 22.5, floor 22, less 12 is 10, so 1.0.
  for (int i = 1; i <= 12; ++i)
    coefficients[i] = svc::store_double(
        (svc::floor_real(Real(random.random_uniform()) * Real(25.0f)) + Real(-12.0f)) / Real(10.0f));
}

void Vortell::display_step() {
  // Bounds come from iterations 101 to 999; 1000 is spent on the scaling, so the first plotted
  // point is at 1001.
  if (iteration > 100 && iteration < 1000) {
    gather_bounds();
  } else if (iteration == 1000) {
    // An orbit that sat still has no z range to scale by: it is no picture,
    // and the screen and palette stay as they were.
    if (z_max == z_min)
      end_trial(TrialEnd::flat);
    else
      prepare_display();
  } else if (iteration > 1000) {
    plot_point();
  }
}

}  // namespace vortell
