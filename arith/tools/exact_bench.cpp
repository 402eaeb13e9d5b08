// The exact functions' time per call, over random arguments of the ranges the
// programs use and over the hard cases; the counter "limbs" is the mean
// number of 64-bit limbs at which Ziv's loop settled (4 = the first attempt,
// 192 fraction bits). Not a test: run build/arith/arith_exact_bench.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "arith/multiprecision.h"
#include "arith/test/exact_reference.h"

namespace {

using arith::test::Function;

std::vector<arith::Real> arguments(Function f) {
  std::mt19937_64 random(11);
  const arith::test::Range range =
      f == Function::kSin || f == Function::kCos ? arith::test::Range{f, 16383 - 20, 16383 + 31, false, 4096}
      : f == Function::kExp                      ? arith::test::Range{f, 16383 - 20, 16383 + 6, false, 4096}
      : f == Function::kLog                      ? arith::test::Range{f, 16383 - 60, 16383 + 60, true, 4096}
                                                 : arith::test::Range{f, 16383 - 20, 16383 + 20, false, 4096};
  std::vector<arith::Real> xs;
  for (int i = 0; i < range.count; ++i) xs.push_back(arith::test::random_argument(random, range));
  return xs;
}

std::vector<arith::Real> hard_arguments(Function f) {
  std::vector<arith::Real> xs;
  for (const auto& c : arith::test::kHardCases)
    if (c.function == f) xs.push_back(arith::test::argument(c));
  return xs;
}

void run(benchmark::State& state, Function f, const std::vector<arith::Real>& xs) {
  if (xs.empty()) {
    state.SkipWithError("no arguments");
    return;
  }
  std::size_t i = 0;
  double limbs = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(arith::test::exact(f, xs[i++ % xs.size()]));
    limbs += arith::mp::settled_limbs;
  }
  state.counters["limbs"] = limbs / static_cast<double>(state.iterations());
}

void BM_Random(benchmark::State& state) {
  const Function f = static_cast<Function>(state.range(0));
  state.SetLabel(arith::test::name(f));
  run(state, f, arguments(f));
}
BENCHMARK(BM_Random)->DenseRange(0, 4);

void BM_Hard(benchmark::State& state) {
  const Function f = static_cast<Function>(state.range(0));
  state.SetLabel(arith::test::name(f));
  run(state, f, hard_arguments(f));
}
BENCHMARK(BM_Hard)->DenseRange(0, 4);

// sin and cos of the extended values nearest a multiple of pi/2.
void BM_NearHalfPiMultiple(benchmark::State& state) {
  const Function f = static_cast<Function>(state.range(0));
  state.SetLabel(arith::test::name(f));
  std::vector<arith::Real> xs;
  for (const auto& c : arith::test::kNearHalfPiMultiples) xs.push_back(arith::test::argument(c));
  run(state, f, xs);
}
BENCHMARK(BM_NearHalfPiMultiple)->DenseRange(0, 1);

// Random arguments with the loop started at a higher precision (the second
// argument, in limbs): what a call costs that needs it.
void BM_FromPrecision(benchmark::State& state) {
  const Function f = static_cast<Function>(state.range(0));
  state.SetLabel(arith::test::name(f));
  arith::mp::minimum_limbs = static_cast<int>(state.range(1));
  run(state, f, arguments(f));
  arith::mp::minimum_limbs = 0;
}
BENCHMARK(BM_FromPrecision)->ArgsProduct({{0, 1, 2, 3, 4}, {6, 10, 18, 34, 66, 130, 258}});

}  // namespace
