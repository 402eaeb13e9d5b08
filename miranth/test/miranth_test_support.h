#pragma once
// Shared pieces of the miranth tests: a program on a memory screen with a
// fixed clock and an observer that records every trial.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "frontend/screen_digest.h"
#include "miranth/miranth.h"
#include "services/clock.h"
#include "services/memory_screen.h"
#include "services/observer.h"

namespace miranth::testing {

inline const svc::TimeOfDay kReferenceClock{12, 34, 56, 78};

using svc::palette_crc32;
using svc::screen_crc32;

// What one trial left when it ended.
struct TrialRecord {
  bool given_up = false;
  std::int32_t last_iteration = 0;
  std::int32_t new_pixel_count = 0;
  std::array<float, 4> output_weights{};
  std::uint32_t screen_crc = 0;
  std::uint32_t palette_crc = 0;
};

// Records every trial; `on_trial_ended` and `on_display_prepared` may press keys.
class TrialRecorder : public svc::TrialObserver {
 public:
  const Miranth* program = nullptr;
  const svc::MemoryScreen* screen = nullptr;
  std::vector<TrialRecord> trials;
  int displays_prepared = 0;
  std::function<void(const TrialRecorder&)> on_trial_ended;
  std::function<void(const TrialRecorder&)> on_display_prepared;

  void display_prepared() override {
    ++displays_prepared;
    if (on_display_prepared) on_display_prepared(*this);
  }
  void trial_ended(const svc::TrialSummary&) override {
    TrialRecord r;
    r.given_up = program->given_up;
    r.last_iteration = program->last_iteration;
    r.new_pixel_count = program->new_pixel_count;
    for (int i = 0; i < 4; ++i) r.output_weights[i] = program->output_weights[i + 1];
    r.screen_crc = screen_crc32(*screen);
    r.palette_crc = palette_crc32(screen->registers());
    trials.push_back(r);
    if (on_trial_ended) on_trial_ended(*this);
  }
};

// A program with its screen, clock and recorder, ready to run or to start.
template <class ScreenType>
struct BasicHarness {
  explicit BasicHarness(svc::TimeOfDay time = kReferenceClock) : clock(time), program(screen, clock, &recorder) {
    recorder.program = &program;
    recorder.screen = &screen;
  }
  // Runs the program until end_program; true when it ended that way.
  bool run() {
    try {
      program.run();
    } catch (const svc::ProgramEnded&) {
      return true;
    }
    return false;
  }
  // Presses Escape as soon as `count` trials have ended.
  void stop_after_trials(std::size_t count) {
    recorder.on_trial_ended = [this, count](const TrialRecorder& r) {
      if (r.trials.size() == count) screen.push_key(std::string(kEscape));
    };
  }

  ScreenType screen;
  svc::FixedClock clock;
  TrialRecorder recorder;
  Miranth program;
};
using Harness = BasicHarness<svc::MemoryScreen>;

}  // namespace miranth::testing
