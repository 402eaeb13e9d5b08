// Posters: points a second of a picture's system drawn again at 1920 × 1080,
// on one thread and on every core, for both programs; and the whole default
// 1920 × 1080 poster (drawing, pen and tone mapping) on one thread. The system
// is the first picture of the same fixed clock as the headless benchmarks.
#include <benchmark/benchmark.h>

#include <ctime>
#include <thread>

#include "gallery/poster_run.h"
#include "miranth/poster_system.h"
#include "vortell/poster_system.h"

namespace {

const svc::TimeOfDay kClock{12, 34, 56, 78};

double process_cpu_seconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

template <class Program, class System>
const System& first_picture(const char* stop_key) {
  static const auto captured = gallery::capture_picture<Program, System>(kClock, 1, stop_key);
  return *captured.system;
}

template <class Program, class System>
void draw_points(benchmark::State& state, const char* stop_key) {
  const System& system = first_picture<Program, System>(stop_key);
  const unsigned jobs = state.range(0) ? static_cast<unsigned>(state.range(0)) : std::thread::hardware_concurrency();
  // 32 chunks a thread.
  const std::uint64_t marks = 32 * svc::kMarksPerChunk * jobs;
  double points = 0, cpu_seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    svc::PosterCanvas canvas(svc::PosterFrame::fitted(1920, 1080, svc::kPosterSamples));
    const double cpu_before = process_cpu_seconds();
    state.ResumeTiming();
    gallery::draw_poster(system, canvas, marks, jobs);
    state.PauseTiming();
    cpu_seconds += process_cpu_seconds() - cpu_before;
    state.ResumeTiming();
    points += static_cast<double>(marks / 2);
  }
  state.counters["threads"] = jobs;
  state.counters["points/s"] = benchmark::Counter(points, benchmark::Counter::kIsRate);
  // On a machine shared with other work the threads may not all get a core:
  // points a second of CPU time, alike on one thread and on all, says that
  // they do not slow each other down.
  state.counters["points/cpu-s"] = points / cpu_seconds;
}

// The whole poster at the program's own density, its canvas made and its
// colours taken (the PNG's compression left out).
template <class Program, class System>
void whole_poster(benchmark::State& state, const char* stop_key) {
  const System& system = first_picture<Program, System>(stop_key);
  for (auto _ : state) {
    svc::PosterCanvas canvas(svc::PosterFrame::fitted(1920, 1080, svc::kPosterSamples));
    gallery::draw_poster(system, canvas, svc::poster_marks(1920, 1080, default_density(system)), 1);
    benchmark::DoNotOptimize(svc::poster_rgb(system, canvas, 8));
  }
}

void BM_VortellPosterPoints(benchmark::State& state) { draw_points<vortell::Vortell, vortell::VortellSystem>(state, "x"); }
void BM_MiranthPosterPoints(benchmark::State& state) {
  draw_points<miranth::Miranth, miranth::MiranthSystem>(state, "\x1b");
}
void BM_VortellPoster1920x1080(benchmark::State& state) {
  whole_poster<vortell::Vortell, vortell::VortellSystem>(state, "x");
}
void BM_MiranthPoster1920x1080(benchmark::State& state) {
  whole_poster<miranth::Miranth, miranth::MiranthSystem>(state, "\x1b");
}
// Wall-clock time: the threads' work is what is measured. 0: every core.
BENCHMARK(BM_VortellPosterPoints)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MiranthPosterPoints)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
// One drawing thread: the process's CPU time is the cost.
BENCHMARK(BM_VortellPoster1920x1080)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MiranthPoster1920x1080)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace
