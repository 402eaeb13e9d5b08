#pragma once
// A started vortell on a memory screen, with helpers to steer its random stream.
#include <gtest/gtest.h>

#include <cstdint>

#include "services/memory_screen.h"
#include "vortell/vortell.h"

namespace vortell::testing {

// Sets the stream so that its next draw is k / 2^24.
inline void next_draw_is(svc::RandomStream& stream, std::uint32_t k) {
  stream.random_state = svc::RandomStream::state_before(k);
}

class VortellTest : public ::testing::Test {
 protected:
  VortellTest() : clock(svc::TimeOfDay{12, 34, 56, 78}), program(screen, clock) { program.start(); }

  // A trial whose bounds are the unit square in x, y and z, ready to plot.
  void prepare_unit_bounds() {
    program.set_up_trial();
    program.x_min = program.y_min = program.z_min = 0;
    program.x_max = program.y_max = program.z_max = 1;
    program.shadow_x_scale = 16;
    program.shadow_y_scale = 10;
  }

  // Runs the current trial's iterations until it is no longer running.
  void run_trial() {
    while (program.trial_state == kRunning) {
      program.map_step();
      program.display_step();
      program.test_step();
    }
  }

  svc::MemoryScreen screen;
  svc::FixedClock clock;
  Vortell program;
};

}  // namespace vortell::testing
