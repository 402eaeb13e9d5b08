// Headless vortell, flat out: the trials of a fixed clock up to its first
// picture (84 rejected maps, then one complete picture of 61001 iterations).
#include <benchmark/benchmark.h>

#include "bench/first_picture.h"
#include "services/memory_screen.h"
#include "vortell/vortell.h"

namespace {

// Counts the trials and ends the run, by a key, once the first picture's trial is over.
class StopAfterPicture : public svc::TrialObserver {
 public:
  explicit StopAfterPicture(svc::MemoryScreen& screen) : screen_(screen) {}
  void trial_ended(const svc::TrialSummary& trial) override {
    ++trials;
    iterations += program->iteration;
    if (trial.is_picture) screen_.push_key("x");
  }
  const vortell::Vortell* program = nullptr;
  long trials = 0;
  double iterations = 0;

 private:
  svc::MemoryScreen& screen_;
};

void BM_VortellFirstPicture(benchmark::State& state) {
  const svc::FixedClock clock(svc::TimeOfDay{12, 34, 56, 78});
  run_to_first_picture<vortell::Vortell, StopAfterPicture>(state, clock);
}
BENCHMARK(BM_VortellFirstPicture)->Unit(benchmark::kMillisecond);

}  // namespace
