// Posters: points a second of a picture's system drawn again at 1920 × 1080,
// on one thread and on every core, for both programs. The system is the first
// picture of the same fixed clock as the headless benchmarks.
#include <benchmark/benchmark.h>

#include <thread>

#include "gallery/poster_run.h"
#include "miranth/poster_system.h"
#include "vortell/poster_system.h"

namespace {

const svc::TimeOfDay kClock{12, 34, 56, 78};

template <class Program, class System>
void draw_points(benchmark::State& state, const char* stop_key) {
  static const auto captured = gallery::capture_picture<Program, System>(kClock, 1, stop_key);
  const unsigned jobs = state.range(0) ? static_cast<unsigned>(state.range(0)) : std::thread::hardware_concurrency();
  // 32 chunks a thread.
  const std::uint64_t marks = 32 * svc::kMarksPerChunk * jobs;
  double points = 0;
  for (auto _ : state) {
    state.PauseTiming();
    svc::PosterCanvas canvas(svc::PosterFrame::fitted(1920, 1080, 3));
    state.ResumeTiming();
    gallery::draw_poster(*captured.system, canvas, marks, jobs);
    points += static_cast<double>(marks / 2);
  }
  state.counters["threads"] = jobs;
  state.counters["points/s"] = benchmark::Counter(points, benchmark::Counter::kIsRate);
}

void BM_VortellPosterPoints(benchmark::State& state) { draw_points<vortell::Vortell, vortell::VortellSystem>(state, "x"); }
void BM_MiranthPosterPoints(benchmark::State& state) {
  draw_points<miranth::Miranth, miranth::MiranthSystem>(state, "\x1b");
}
// Wall-clock time: the threads' work is what is measured. 0: every core.
BENCHMARK(BM_VortellPosterPoints)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MiranthPosterPoints)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
