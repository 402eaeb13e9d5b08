// The sine and cosine of a plotted angle through svc::sin_cos, as the plot
// calls it (a double angle, one reduction for both), and each alone, over
// angles as the plot forms them.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "services/numbers.h"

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

void BM_SineCosineOfPlottedAngle(benchmark::State& state) {
  const auto& angles = plotted_angles();
  std::size_t i = 0;
  for (auto _ : state) {
    const svc::SineCosine w = svc::sin_cos(angles[i++ % angles.size()]);
    benchmark::DoNotOptimize(w.sin + w.cos);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SineCosineOfPlottedAngle);

void BM_SineAndCosineApart(benchmark::State& state) {
  const auto& angles = plotted_angles();
  std::size_t i = 0;
  for (auto _ : state) {
    const svc::Real x = angles[i++ % angles.size()];
    benchmark::DoNotOptimize(svc::sin(x) + svc::cos(x));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SineAndCosineApart);

}  // namespace
