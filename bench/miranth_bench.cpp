// Headless miranth, flat out: the trials of a fixed clock up to its first
// picture (37 given-up networks, then one complete trial of 80000 iterations),
// and the network step alone.
#include <benchmark/benchmark.h>

#include "bench/first_picture.h"
#include "miranth/miranth.h"
#include "services/memory_screen.h"

namespace {

// Counts the trials and their iterations and ends the run, by Escape, once
// the first complete trial is over.
class StopAfterFirstPicture : public svc::TrialObserver {
 public:
  explicit StopAfterFirstPicture(svc::MemoryScreen& screen) : screen_(screen) {}
  void trial_ended(const svc::TrialSummary& trial) override {
    ++trials;
    iterations += program->last_iteration;
    if (trial.is_picture) screen_.push_key(std::string(miranth::kEscape));
  }
  const miranth::Miranth* program = nullptr;
  long trials = 0;
  double iterations = 0;

 private:
  svc::MemoryScreen& screen_;
};

const svc::FixedClock kClock(svc::TimeOfDay{12, 34, 56, 78});

void BM_MiranthFirstPicture(benchmark::State& state) {
  run_to_first_picture<miranth::Miranth, StopAfterFirstPicture>(state, kClock);
}
BENCHMARK(BM_MiranthFirstPicture)->Unit(benchmark::kMillisecond);

// One iteration of the network: 4 output terms, the shift, 64 weighted taps
// and 4 exponentials.
void BM_MiranthStepNetwork(benchmark::State& state) {
  svc::MemoryScreen screen;
  miranth::Miranth program(screen, kClock);
  program.start();
  program.start_trial();
  for (auto _ : state) {
    program.step_network();
    benchmark::DoNotOptimize(program.hidden_outputs.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MiranthStepNetwork);

}  // namespace
