// The quadratic map, its companion orbit and the tests that end a trial.
#include "services/fault.h"
#include "services/numbers.h"
#include "vortell/vortell.h"

namespace vortell {

using svc::Real;

void Vortell::map_step() {
  svc::FaultPlace place("map_step");
  const auto& a = coefficients;
  const Real px = x, py = y;
  x_new = svc::store_double(((Real(a[3]) * px + a[2]) + Real(a[4]) * py) * px + a[1] + (Real(a[6]) * py + a[5]) * py);
  y_new = svc::store_double(((Real(a[9]) * px + a[8]) + Real(a[10]) * py) * px + a[7] + (Real(a[12]) * py + a[11]) * py);
  z_new = svc::store_double(px * px + py * py);
  iteration = svc::store_double(Real(iteration) + 1);
}

// Flattened: the companion's map step is taken inline.
[[gnu::flatten]] void Vortell::test_step() {
  {
    svc::FaultPlace place("test_step");
    // Escape test on the new point.
    if (svc::fabs(Real(x_new)) + svc::fabs(Real(y_new)) + svc::fabs(Real(z_new)) > Real(1000000))
      end_trial(TrialEnd::escaped);

    // Companion step: the companion takes one map step of its own, and is put
    // back at the fixed distance along the line it moved to.
    saved_x = x_new;
    saved_y = y_new;
    saved_z = z_new;
    x = companion_x;
    y = companion_y;
    z = companion_z;
    iteration = svc::store_double(Real(iteration) + Real(-1.0f));
  }
  map_step();
  svc::FaultPlace place("test_step");
  separation_x = svc::store_double(Real(x_new) - saved_x);
  separation_y = svc::store_double(Real(y_new) - saved_y);
  separation_z = svc::store_double(Real(z_new) - saved_z);
  separation_squared = svc::store_double(Real(separation_x) * separation_x + Real(separation_y) * separation_y +
                                         Real(separation_z) * separation_z);
  if (separation_squared > 0) {
    growth = svc::store_double(Real(1e12L) * separation_squared);
    rescale = svc::store_double(1 / svc::sqrt(growth));
    companion_x = svc::store_double((Real(x_new) - saved_x) * rescale + saved_x);
    x_new = saved_x;
    companion_y = svc::store_double((Real(y_new) - saved_y) * rescale + saved_y);
    y_new = saved_y;
    companion_z = svc::store_double((Real(z_new) - saved_z) * rescale + saved_z);
    z_new = saved_z;
    log_sum = svc::store_double(svc::log(growth) + log_sum);
    log_count = svc::store_double(Real(log_count) + 1);
    lyapunov = svc::store_double(Real(0.721347f) * log_sum / log_count);
  }

  // Chaos test, then the iteration limit.
  if (iteration > 100 && Real(lyapunov) < Real(0.005f)) end_trial(TrialEnd::not_chaotic);
  if (iteration > iteration_limit) end_trial(TrialEnd::limit);

  // Any key ends the program once this iteration is over.
  if (!screen_.poll_key().empty()) trial_state = kQuit;

  x = x_new;
  y = y_new;
  z = z_new;
}

}  // namespace vortell
