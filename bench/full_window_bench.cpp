// The window at full resolution, 1920 × 1080: what showing a partial drawing
// costs (the canvas copied, the pen spread, the tone mapping) and what the
// finished picture's colours cost, for both programs' first pictures of the
// same fixed clock as the headless benchmarks, half their chunks drawn.
#include <benchmark/benchmark.h>

#include "gallery/poster_run.h"
#include "miranth/poster_system.h"
#include "vortell/poster_system.h"

namespace {

const svc::TimeOfDay kClock{12, 34, 56, 78};
constexpr int kWidth = 1920, kHeight = 1080;

template <class Program, class System>
void partial_view(benchmark::State& state, const char* stop_key) {
  static const auto captured = gallery::capture_picture<Program, System>(kClock, 1, stop_key);
  const std::uint64_t marks = svc::poster_marks(kWidth, kHeight, default_density(*captured.system));
  svc::PosterCanvas canvas(svc::PosterFrame::fitted(kWidth, kHeight, svc::kPosterSamples));
  gallery::draw_poster(*captured.system, canvas, marks / 2, 4);
  svc::PosterCanvas view(svc::PosterFrame::screen());
  for (auto _ : state) {
    view = canvas;
    benchmark::DoNotOptimize(svc::poster_rgb(*captured.system, view, 8).data());
  }
}

void BM_VortellPartialView(benchmark::State& state) { partial_view<vortell::Vortell, vortell::VortellSystem>(state, "x"); }
void BM_MiranthPartialView(benchmark::State& state) {
  partial_view<miranth::Miranth, miranth::MiranthSystem>(state, "\x1b");
}
BENCHMARK(BM_VortellPartialView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MiranthPartialView)->Unit(benchmark::kMillisecond);

}  // namespace
