// The network: the order and range of the random weights, one iteration of
// output, delay-line shift and hidden layer, and the delay line that carries
// over from trial to trial.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "miranth/test/miranth_test_support.h"
#include "services/numbers.h"

namespace miranth::testing {
namespace {

// The state that makes the `draw`-th next random_uniform (from 1) return state / 2^24.
std::uint32_t state_before_draw(std::uint32_t state, int draw) {
  for (int k = 0; k < draw; ++k) state = svc::RandomStream::state_before(state);
  return state;
}

class MiranthNetwork : public ::testing::Test {
 protected:
  void SetUp() override { h.program.start(); }
  Miranth& p() { return h.program; }
  Harness h;
};

TEST_F(MiranthNetwork, WeightsAreDrawnSeventeenPerNeuronInOrder) {
  svc::RandomStream copy = p().random;
  p().new_network();
  for (int i = 1; i <= 4; ++i) {
    for (int j = 1; j <= 16; ++j) ASSERT_EQ(p().input_weights[i][j], 1.0f - 2.0f * copy.random_uniform()) << i << "," << j;
    ASSERT_EQ(p().output_weights[i], copy.random_uniform() * 0.5f) << i;
    EXPECT_EQ(p().hidden_outputs[i], 0.5f);
  }
  EXPECT_EQ(p().random.random_state, copy.random_state);  // 68 draws, no more
  // Index 0 in either index stays unused.
  EXPECT_EQ(p().output_weights[0], 0.0f);
  EXPECT_EQ(p().hidden_outputs[0], 0.0f);
  for (int j = 0; j <= 16; ++j) EXPECT_EQ(p().input_weights[0][j], 0.0f);
  for (int i = 0; i <= 4; ++i) EXPECT_EQ(p().input_weights[i][0], 0.0f);
}

// r = 0 gives W = 1 and V = 0; the largest r keeps W above −1 and V below 0.5.
TEST_F(MiranthNetwork, ExtremeDrawsGiveTheEndsOfTheRanges) {
  const std::uint32_t top = svc::RandomStream::kMask;  // r = 1 − 2^−24
  struct Case { int draw; std::uint32_t value; int neuron, tap; float expected; };
  for (const Case c : {Case{1, 0, 1, 1, 1.0f}, Case{17, 0, 1, 0, 0.0f}, Case{68, 0, 4, 0, 0.0f},
                       Case{50, 0, 3, 16, 1.0f}, Case{1, top, 1, 1, -1.0f + 0x1p-23f},
                       Case{34, top, 2, 0, 0.5f - 0x1p-25f}}) {
    SCOPED_TRACE("draw " + std::to_string(c.draw));
    p().random.random_state = state_before_draw(c.value, c.draw);
    p().new_network();
    const float got = c.tap ? p().input_weights[c.neuron][c.tap] : p().output_weights[c.neuron];
    EXPECT_EQ(got, c.expected);
  }
}

TEST_F(MiranthNetwork, FirstIterationOfTheFirstTrialSeesOnlyItsOwnOutput) {
  p().start_trial();
  p().step_network();
  float output = 0;
  for (int i = 1; i <= 4; ++i) output = output + p().output_weights[i] * 0.5f;
  EXPECT_EQ(p().delay_line[0], output);
  EXPECT_EQ(p().delay_line[1], output);
  for (int j = 2; j <= 16; ++j) EXPECT_EQ(p().delay_line[j], 0.0f) << "tap " << j;
  for (int i = 1; i <= 4; ++i) {
    const float s = p().input_weights[i][1] * output;
    if (i == 4) {
      EXPECT_EQ(p().weighted_sum, s);  // S is left from the last neuron
    }
    // tanh written as 1 − 2 / (e^2S + 1) in extended precision, rounded once.
    const float formula = static_cast<float>(1.0L - 2.0L / (svc::exp(2.0L * svc::Real(s)) + 1.0L));
    EXPECT_EQ(p().hidden_outputs[i], formula) << "neuron " << i;
    EXPECT_NEAR(p().hidden_outputs[i], std::tanh(static_cast<double>(s)), 1e-7) << "neuron " << i;
  }
}

// The weighted sums in the first iteration are W(i, 1) · 0.25 with V = (0.5, 0,
// 0, 0), so W(i, 1) = 4·S picks S.
TEST_F(MiranthNetwork, HiddenOutputsByWeightedSum) {
  struct Case { float s; float expected; };
  const Case cases[] = {{0.0f, 0.0f}, {9.1f, 1.0f}, {-9.1f, -1.0f}, {8.9f, 1.0f - 0x1p-24f}};
  p().start_trial();
  for (int i = 1; i <= 4; ++i) {
    p().output_weights[i] = i == 1 ? 0.5f : 0.0f;
    for (int j = 1; j <= 16; ++j) p().input_weights[i][j] = j == 1 ? 4.0f * cases[i - 1].s : 0.0f;
  }
  p().step_network();
  ASSERT_EQ(p().delay_line[1], 0.25f);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(p().hidden_outputs[i], cases[i - 1].expected) << "S = " << cases[i - 1].s;
}

// Near S = 0 the written form loses the low bits that tanh keeps: the two
// differ in single precision, and the program follows the written form.
TEST_F(MiranthNetwork, TinySumsFollowTheWrittenFormNotTanh) {
  p().start_trial();
  for (int i = 1; i <= 4; ++i) {
    p().output_weights[i] = i == 1 ? 0.5f : 0.0f;
    for (int j = 1; j <= 16; ++j) p().input_weights[i][j] = j == 1 ? 4.0f * 1e-15f * static_cast<float>(i) : 0.0f;
  }
  p().step_network();
  for (int i = 1; i <= 4; ++i) {
    const svc::Real s = 1e-15f * static_cast<float>(i);
    const float written = static_cast<float>(1.0L - 2.0L / (svc::exp(2.0L * s) + 1.0L));
    EXPECT_NE(written, static_cast<float>(std::tanh(static_cast<double>(s)))) << "no difference to show at S = " << static_cast<double>(s);
    EXPECT_EQ(p().hidden_outputs[i], written) << "S = " << static_cast<double>(s);
  }
}

TEST_F(MiranthNetwork, ZeroOutputWeightsGiveZeroSumsAndZeroOutputs) {
  p().start_trial();
  for (int i = 1; i <= 4; ++i) p().output_weights[i] = 0.0f;
  for (int k = 0; k < 3; ++k) p().step_network();
  for (int j = 0; j <= 16; ++j) EXPECT_EQ(p().delay_line[j], 0.0f);
  EXPECT_EQ(p().weighted_sum, 0.0f);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(p().hidden_outputs[i], 0.0f);
}

// Each sum is rounded to single after every term: here 1 + 2^−24 + 2^−24 is 1
// in single steps but 1 + 2^−23 when summed at once.
TEST_F(MiranthNetwork, SumsAreRoundedToSingleAtEveryStep) {
  p().start_trial();
  const float v[] = {0, 1.0f, 0x1p-24f, 0x1p-24f, 0};
  for (int i = 1; i <= 4; ++i) {
    p().output_weights[i] = v[i];
    p().hidden_outputs[i] = 1.0f;
  }
  p().step_network();
  EXPECT_EQ(p().delay_line[1], 1.0f);
}

TEST_F(MiranthNetwork, DelayLineCarriesOverIntoTheNextTrial) {
  p().start_trial();
  p().iterate_trial();
  const std::vector<float> before = p().delay_line;
  ASSERT_NE(before[16], 0.0f);

  p().start_trial();
  EXPECT_EQ(p().delay_line, before);  // a trial start leaves the taps alone
  // In iteration k the taps k + 1 to 16 still hold the previous trial's outputs.
  for (int k = 1; k <= 16; ++k) {
    p().step_network();
    for (int j = k + 1; j <= 16; ++j) ASSERT_EQ(p().delay_line[j], before[j - k]) << "iteration " << k << " tap " << j;
  }
}

// A sum beyond single's range faults where it is formed: in the output (the
// delay line not yet shifted, the output holding its last finite term) or in
// a neuron's sum (the output shifted in).
TEST_F(MiranthNetwork, OverflowingSumFaultsInStepNetwork) {
  // V(1)·X(1) + V(2)·X(2) + … is the output; W(1, 1) times it, neuron 1's first term.
  struct Case { const char* where; float v1, x1, v2, w11; float output, newest_tap; };
  for (const Case c : {Case{"output", 3e38f, 1.0f, 3e38f, 1.0f, 3e38f, 0.0f},
                       Case{"hidden sum", 3e38f, 0.5f, 0.0f, 3e38f, 1.5e38f, 1.5e38f}}) {
    SCOPED_TRACE(c.where);
    p().start_trial();
    std::fill(p().delay_line.begin(), p().delay_line.end(), 0.0f);
    p().output_weights[1] = c.v1;
    p().output_weights[2] = c.v2;
    p().input_weights[1][1] = c.w11;
    p().hidden_outputs[1] = c.x1;
    p().hidden_outputs[2] = 1.0f;
    try {
      p().step_network();
      ADD_FAILURE() << "no fault";
    } catch (const svc::Fault& fault) {
      EXPECT_EQ(fault.message(), "Overflow");
      EXPECT_EQ(fault.place(), "step_network");
      EXPECT_EQ(p().delay_line[0], c.output);
      EXPECT_EQ(p().delay_line[1], c.newest_tap);
    }
  }
}

}  // namespace
}  // namespace miranth::testing
