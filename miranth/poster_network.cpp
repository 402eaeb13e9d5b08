/*
 * Copies a system's weights and taps into the doubles that step() uses, moving 1-based indices to
 * 0-based.
 */
#include "miranth/poster_network.h"

#include <stdexcept>

namespace miranth {

PosterNetwork::PosterNetwork(const MiranthSystem& s) {
  if (s.neuron_count != kNeurons || s.tap_count != kTaps || s.delay_line.size() != kTaps + 1u)
    throw std::invalid_argument("a poster's network has 4 neurons and 16 taps");
  for (int i = 1; i <= kNeurons; ++i) {
    output_weights_[i - 1] = s.output_weights[i];
    outputs_[i - 1] = 0.5;
    for (int j = 1; j <= kTaps; ++j) input_weights_[j - 1][i - 1] = s.input_weights[i][j];
  }
  // Both halves of the ring must match, as step() reads 16 taps onward from newest_.
  for (int j = 1; j <= kTaps; ++j) taps_[j - 1] = taps_[j - 1 + kTaps] = s.delay_line[j];
}

}  // namespace miranth
