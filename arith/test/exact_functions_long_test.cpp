// The long run of the exact functions against MPFR, opt-in: set
// ARITH_EXACT_LONG=K to run K hundred times the quick run's random arguments
// and long sweeps of consecutive arguments around every edge.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "arith/multiprecision.h"
#include "arith/test/exact_reference.h"

namespace arith::test {
namespace {

int factor() {
  const char* v = std::getenv("ARITH_EXACT_LONG");
  return v ? std::atoi(v) : 0;
}

// Compares f with MPFR at every x; prints how many calls settled at each
// precision of Ziv's loop (limbs: 64-bit limbs, one of them the whole part).
void expect_all_match(Function f, const std::vector<Real>& xs) {
  int bad = 0;
  std::map<int, long> settled;
  for (const Real x : xs) {
    mp::settled_limbs = 0;  // stays 0 where no loop runs (exact cases, overflow)
    const Real got = exact(f, x);
    ++settled[mp::settled_limbs];
    const Real want = reference(f, x);
    if (!same_bits(got, want) && ++bad <= 10)
      ADD_FAILURE() << name(f) << "(" << hex(x) << ") = " << hex(got) << ", want " << hex(want);
  }
  EXPECT_EQ(bad, 0) << name(f) << ", " << xs.size() << " arguments";
  std::printf("%s, %zu arguments: settled at", name(f), xs.size());
  for (const auto& [limbs, count] : settled) std::printf(" %d limbs: %ld", limbs, count);
  std::printf("\n");
}

TEST(ExactFunctionsLong, RandomArguments) {
  if (factor() <= 0) GTEST_SKIP() << "set ARITH_EXACT_LONG=K to run";
  std::mt19937_64 random(1231);
  for (const Range& range : kRanges) {
    std::vector<Real> xs;
    for (long i = 0; i < 100L * factor() * range.count; ++i) xs.push_back(random_argument(random, range));
    expect_all_match(range.function, xs);
  }
}

TEST(ExactFunctionsLong, SweepsAroundEdges) {
  if (factor() <= 0) GTEST_SKIP() << "set ARITH_EXACT_LONG=K to run";
  const int n = 2000 * factor();
  const Function all[] = {Function::kSin, Function::kCos, Function::kAtan, Function::kLog, Function::kExp};
  struct Edge {
    Function f;
    Real x;
  };
  std::vector<Edge> edges;
  for (const Function f : all)
    for (const Real x : {0x1p-16382L, 0x1p-64L, 0x1p-32L, 1.0L, 0x1p31L})
      edges.push_back({f, x});
  for (const long k : {1L, 2L, 3L, 1367130551L})
    for (const Function f : {Function::kSin, Function::kCos}) edges.push_back({f, multiple_of_half_pi(k)});
  edges.push_back({Function::kExp, log_of_power(16384, 1.0)});
  edges.push_back({Function::kExp, log_of_power(-16382, 1.0)});
  edges.push_back({Function::kExp, log_of_power(-16446, 1.0)});
  for (const Edge& e : edges) {
    std::vector<Real> xs = around(e.x, n);
    if (e.f != Function::kLog)
      for (const Real x : around(-e.x, n)) xs.push_back(x);
    std::erase_if(xs, [&](Real x) { return e.f == Function::kLog && x <= 0; });
    expect_all_match(e.f, xs);
  }
}

}  // namespace
}  // namespace arith::test
