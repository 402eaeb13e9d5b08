// The sine and cosine of a plotted angle: the library's sincosl against the
// shared reduction of services/sine_cosine.h, over angles as the plot forms them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "sine_cosine.h"

namespace {

const std::vector<double>& plotted_angles() {
  static const std::vector<double> angles = [] {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> turn(-1.0, 7.5);
    std::vector<double> v(4096);
    for (auto& a : v) a = turn(random);
    return v;
  }();
  return angles;
}

void BM_LibrarySinCos(benchmark::State& state) {
  const auto& angles = plotted_angles();
  std::size_t i = 0;
  for (auto _ : state) {
    const long double x = angles[i++ % angles.size()];
    benchmark::DoNotOptimize(std::sin(x) + std::cos(x));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LibrarySinCos);

void BM_SharedSineCosine(benchmark::State& state) {
  const auto& angles = plotted_angles();
  std::size_t i = 0;
  for (auto _ : state) {
    const svc::SineCosine w = svc::sine_cosine(angles[i++ % angles.size()]);
    benchmark::DoNotOptimize(w.sin + w.cos);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SharedSineCosine);

}  // namespace
