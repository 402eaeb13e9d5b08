// The network of a miranth trial: 4 tanh neurons fed by a 16-tap delay line,
// and a linear output with positive weights fed back into the newest tap.
#include "miranth/miranth.h"
#include "services/fault.h"
#include "services/numbers.h"
#include "arith/product_sum_single.h"

namespace miranth {

using svc::Real;

void Miranth::new_network() {
  svc::FaultPlace place("new_network");
  // 17 draws per neuron, in the order W(i, 1) … W(i, M), V(i).
  for (int i = 1; i <= neuron_count; ++i) {
    auto& w = input_weights[i];
    for (int j = 1; j <= tap_count; ++j)
      w[j] = svc::store_single(Real(1) - Real(2) * Real(random.random_uniform()));
    output_weights[i] = svc::store_single(Real(random.random_uniform()) * Real(output_weight_scale));
    hidden_outputs[i] = 0.5f;
  }
}

void Miranth::step_network() {
  svc::FaultPlace place("step_network");
  float* const d = delay_line.data();
  const float* const v = output_weights.data();
  float* const x = hidden_outputs.data();
  const int neurons = neuron_count, taps = tap_count;

  // The output, rounded to single after every term: float(Real(v) * Real(x)
  // + Real(d0)) by product_sum_single, as the hidden layer's terms below. A
  // sum beyond single's range rounds to ∞ there, which store_single takes as
  // the real would be, the same Overflow.
  d[0] = 0;
  for (int i = 1; i <= neurons; ++i) d[0] = svc::store_single(arith::product_sum_single(v[i], x[i], d[0]));

  for (int j = taps; j >= 1; --j) d[j] = d[j - 1];

  // The hidden layer. Each neuron's sum runs over the taps in order, rounded
  // to single after every term; the four sums are independent, so they are
  // formed side by side in X (whose old values the output has used up), which
  // hides the latency of each rounding. Overflow carries to the end of a sum
  // as ∞ or NaN, so one check per sum finds it.
  for (int i = 1; i <= neurons; ++i) x[i] = 0;
  // Each term is float(Real(w) * Real(tap) + Real(x)), by product_sum_single
  // (the same float, in doubles where Real is the software type).
  for (int j = 1; j <= taps; ++j) {
    const float tap = d[j];
    for (int i = 1; i <= neurons; ++i) x[i] = arith::product_sum_single(input_weights[i][j], tap, x[i]);
  }
  for (int i = 1; i <= neurons; ++i) {
    weighted_sum = svc::store_single(x[i]);
    // tanh(S), as written, in extended precision; |S| < 32 keeps exp in range.
    // 2·S is exact in a double (S a finite float), as in a Real.
    const Real twice = 2.0 * static_cast<double>(weighted_sum);
    x[i] = svc::store_single(Real(1) - svc::divide(Real(2), svc::exp(twice) + Real(1)));
  }
}

}  // namespace miranth
