// exp and log as the programs call them: e^(2S) for miranth's single-precision
// sums |S| < 32, log of vortell's growth values (doubles around 1, over
// decades). Each against the C library's expl and logl for scale on x86; "Chain"
// makes every argument wait for the previous result (latency), the others
// take independent arguments (throughput).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "arith/exponential.h"
#include "arith/logarithm.h"
#include "arith/real.h"

namespace {

using arith::Real;

const std::vector<Real>& network_arguments() {
  static const std::vector<Real> v = [] {
    std::mt19937_64 random(3);
    std::uniform_real_distribution<float> sum(-32.0f, 32.0f);
    std::vector<Real> a(4096);
    for (auto& x : a) x = 2.0L * sum(random);
    return a;
  }();
  return v;
}
const std::vector<Real>& growth_values() {
  static const std::vector<Real> v = [] {
    std::mt19937_64 random(4);
    std::uniform_real_distribution<double> decades(-2.0, 2.0);
    std::vector<Real> a(4096);
    for (auto& x : a) x = static_cast<double>(std::pow(10.0, decades(random)));
    return a;
  }();
  return v;
}

template <Real (*F)(Real)>
void throughput(benchmark::State& state, const std::vector<Real>& args) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(F(args[i]));
    i = (i + 1) & 4095;
  }
  state.SetItemsProcessed(state.iterations());
}
template <Real (*F)(Real)>
void chain(benchmark::State& state, const std::vector<Real>& args) {
  std::size_t i = 0;
  Real y = 0;
  for (auto _ : state) {
    y = F(args[i] + y * 0.0L);  // 0·y is not folded away: a real dependency
    i = (i + 1) & 4095;
  }
  benchmark::DoNotOptimize(y);
  state.SetItemsProcessed(state.iterations());
}

Real ours_exp(Real x) { return arith::exponential(x); }
Real ours_log(Real x) { return arith::logarithm(x); }

void BM_Exp(benchmark::State& s) { throughput<ours_exp>(s, network_arguments()); }
void BM_ExpChain(benchmark::State& s) { chain<ours_exp>(s, network_arguments()); }
void BM_Log(benchmark::State& s) { throughput<ours_log>(s, growth_values()); }
void BM_LogChain(benchmark::State& s) { chain<ours_log>(s, growth_values()); }
BENCHMARK(BM_Exp);
BENCHMARK(BM_ExpChain);
BENCHMARK(BM_Log);
BENCHMARK(BM_LogChain);

// The C library's, where Real is its long double (x86).
#if __LDBL_MANT_DIG__ == 64 && !defined(ATTRACTORS_SOFT_EXTENDED)
Real library_exp(Real x) { return std::exp(x); }
Real library_log(Real x) { return std::log(x); }
void BM_LibraryExp(benchmark::State& s) { throughput<library_exp>(s, network_arguments()); }
void BM_LibraryLog(benchmark::State& s) { throughput<library_log>(s, growth_values()); }
BENCHMARK(BM_LibraryExp);
BENCHMARK(BM_LibraryLog);
#endif

}  // namespace
