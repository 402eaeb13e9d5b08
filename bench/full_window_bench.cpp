// The window at full resolution, 1920 × 1080: what showing a partial drawing
// costs, for both programs' first pictures of the same fixed clock as the
// headless benchmarks: the whole canvas copied, spread and tone-mapped, half
// its chunks drawn (PartialView), and brought up to date tile by tile after a
// tenth of the chunks more (IncrementalView), as the window does.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "gallery/poster_run.h"
#include "miranth/poster_system.h"
#include "vortell/poster_system.h"

namespace {

// Captures each program's system from a run at a fixed clock, then times turning a partly drawn
// poster canvas into colours. The partial benchmarks start from the canvas in every iteration,
// while the incremental ones resume from a view and colours made earlier and time only the update.
// Capturing and drawing happen before the timing loops.
const svc::TimeOfDay kClock{12, 34, 56, 78};
constexpr int kWidth = 1920, kHeight = 1080;

template <class Program, class System>
void partial_view(benchmark::State& state, const char* stop_key) {
  // Static, because the library may call this function several times while it settles the
  // iteration count; the program runs only once per instantiation. stop_key therefore counts only
  // on the first call.
  static const auto captured = gallery::capture_picture<Program, System>(kClock, 1, stop_key);
  const std::uint64_t marks = svc::poster_marks(kWidth, kHeight, default_density(*captured.system));
  svc::PosterCanvas canvas(svc::PosterFrame::fitted(kWidth, kHeight, svc::kPosterSamples));
  gallery::draw_poster(*captured.system, canvas, marks / 2, 4);
  svc::PosterCanvas view(svc::PosterFrame::screen());
  for (auto _ : state) {
    // The copy belongs to the measured cost, and it gives each iteration an untouched canvas to
    // work on.
    view = canvas;
    benchmark::DoNotOptimize(svc::poster_rgb(*captured.system, view, 8).data());
  }
}

template <class Program, class System>
void incremental_view(benchmark::State& state, const char* stop_key) {
  static const auto captured = gallery::capture_picture<Program, System>(kClock, 1, stop_key);
  const System& system = *captured.system;
  const std::uint64_t marks = svc::poster_marks(kWidth, kHeight, default_density(system));
  const std::uint64_t chunks = svc::poster_chunks(marks);
  const svc::PosterFrame frame = svc::PosterFrame::fitted(kWidth, kHeight, svc::kPosterSamples);
  svc::PosterCanvas canvas(frame);
  canvas.set_one_writer(true);
  // Draws the first four tenths of the chunks: of 1000, numbers 0 to 399. later then adds 400 to
  // 499.
  for (std::uint64_t k = 0; k < chunks * 4 / 10; ++k) svc::draw_poster_part(system, canvas, marks, k);
  svc::PartialView shown(frame);
  std::vector<std::uint16_t> rgb = svc::poster_rgb(system, *std::make_unique<svc::PosterCanvas>(frame), 8);
  // Brings shown and rgb to the state of canvas. The two belong together and are copied as a pair
  // below.
  svc::poster_view(system, shown, canvas, rgb, 8);
  svc::PosterCanvas later = canvas;
  for (std::uint64_t k = chunks * 4 / 10; k < chunks / 2; ++k) svc::draw_poster_part(system, later, marks, k);
  for (auto _ : state) {
    // Each iteration needs the older view again, since the update leaves it matching later. The
    // copies are made with the clock stopped.
    state.PauseTiming();
    svc::PartialView view = shown;
    std::vector<std::uint16_t> colours = rgb;
    state.ResumeTiming();
    svc::poster_view(system, view, later, colours, 8);
    benchmark::DoNotOptimize(colours.data());
  }
}

void BM_VortellPartialView(benchmark::State& state) { partial_view<vortell::Vortell, vortell::VortellSystem>(state, "x"); }
void BM_MiranthPartialView(benchmark::State& state) {
  partial_view<miranth::Miranth, miranth::MiranthSystem>(state, "\x1b");
}
void BM_VortellIncrementalView(benchmark::State& state) {
  incremental_view<vortell::Vortell, vortell::VortellSystem>(state, "x");
}
void BM_MiranthIncrementalView(benchmark::State& state) {
  incremental_view<miranth::Miranth, miranth::MiranthSystem>(state, "\x1b");
}
BENCHMARK(BM_VortellPartialView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MiranthPartialView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VortellIncrementalView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MiranthIncrementalView)->Unit(benchmark::kMillisecond);

}  // namespace
