#pragma once
// miranth's network for posters: the program's step (the output fed into the
// newest tap, then the four tanh neurons over the taps) with what a drawing
// does not need left out. Every value is an IEEE double, formed in the order
// written, never rounded to single (the program's taps and outputs are); tanh
// is poster_tanh; and there is no fault to look for: with |V| ≤ ½, |W| ≤ 1 and |X| ≤ 1 the output stays within ±2 and a
// neuron's sum within ±32. A poster's orbit starts off the trial's anyway;
// this one is the same on every machine. The exact step stays the program's.
#include <array>
#include <cstddef>

#include "miranth/poster_system.h"
#include "miranth/poster_tanh.h"

namespace miranth {

class PosterNetwork {
 public:
  static constexpr int kNeurons = 4, kTaps = 16;
  // The system's network with its delay line as the trial began, every neuron at ½.
  explicit PosterNetwork(const MiranthSystem& system);

  // One step; the neurons' outputs after it are output(1) … output(4).
  // The order is the posters' own, chosen so that a step waits little on the
  // last: the output's terms by pairs, and each neuron's sum over the older
  // taps first (they are known before the step), the newest tap's term last.
  void step() {
    const double sum = (output_weights_[0] * outputs_[0] + output_weights_[1] * outputs_[1]) +
                       (output_weights_[2] * outputs_[2] + output_weights_[3] * outputs_[3]);
    // The taps as a ring, each value twice, so that the newest 16 lie side by side.
    newest_ = (newest_ + kTaps - 1) % kTaps;
    taps_[newest_] = taps_[newest_ + kTaps] = sum;
    const double* const tap = &taps_[newest_];
    double sums[kNeurons] = {0, 0, 0, 0};
    for (int j = kTaps - 1; j >= 1; --j)
      for (int i = 0; i < kNeurons; ++i) sums[i] = input_weights_[j][i] * tap[j] + sums[i];
    for (int i = 0; i < kNeurons; ++i)
      outputs_[i] = poster_tanh(input_weights_[0][i] * tap[0] + sums[i]);
  }
  double output(int neuron) const { return outputs_[neuron - 1]; }
  // The newest tap, D(1), which a poster's chunk moves on to start an orbit of its own.
  double newest_tap() const { return taps_[newest_]; }
  void set_newest_tap(double value) { taps_[newest_] = taps_[newest_ + kTaps] = value; }

 private:
  std::array<std::array<double, kNeurons>, kTaps> input_weights_{};  // [tap][neuron]
  std::array<double, kNeurons> output_weights_{}, outputs_{};
  std::array<double, 2 * kTaps> taps_{};
  int newest_ = 0;
};

}  // namespace miranth
