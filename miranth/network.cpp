// The network of a miranth trial: 4 tanh neurons fed by a 16-tap delay line,
// and a linear output with positive weights fed back into the newest tap.
#include "fault.h"
#include "miranth.h"
#include "numbers.h"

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

  // The output, rounded to single after every term.
  d[0] = 0;
  for (int i = 1; i <= neurons; ++i) d[0] = svc::store_single(Real(v[i]) * Real(x[i]) + Real(d[0]));

  for (int j = taps; j >= 1; --j) d[j] = d[j - 1];

  for (int i = 1; i <= neurons; ++i) {
    const float* const w = input_weights[i].data();
    weighted_sum = 0;
    for (int j = 1; j <= taps; ++j) weighted_sum = svc::store_single(Real(w[j]) * Real(d[j]) + Real(weighted_sum));
    // tanh(S), as written, in extended precision; |S| < 32 keeps exp in range.
    x[i] = svc::store_single(Real(1) - svc::divide(Real(2), svc::exp(Real(2) * Real(weighted_sum)) + Real(1)));
  }
}

}  // namespace miranth
