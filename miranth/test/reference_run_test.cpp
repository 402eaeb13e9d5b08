// Whole runs from the clock 12:34:56.78, checked against trial values from an
// independent implementation: the give-up iteration, the count of new pixels,
// the output weights and the CRC-32 of the screen and the palette.
#include <gtest/gtest.h>

#include "miranth/test/miranth_test_support.h"

namespace miranth::testing {
namespace {

// What one trial must reproduce; trial counts from 1, while the recorder's vector is indexed from
// 0.
struct Expected {
  int trial;
  bool given_up;
  std::int32_t last_iteration;
  std::int32_t new_pixel_count;
  std::array<float, 4> output_weights;
  std::uint32_t screen_crc;
};

constexpr std::uint32_t kPaletteCrc = 0x190c5d80;

// Give-up iteration and pixel count fit together: 1651 + 10 · 362 = 5271, and likewise 1671 for 2
// pixels and 1661 for 1 below.
const Expected kTrial1{1, true, 5271, 362,
                       {0.16182002425193787f, 0.023251354694366455f, 0.025533825159072876f, 0.47270214557647705f},
                       0x5292cd79};
const Expected kTrial2{2, true, 1671, 2,
                       {0.37010213732719421f, 0.43176835775375366f, 0.2531154453754425f, 0.42714142799377441f},
                       0x1942effd};
const Expected kTrial3{3, true, 1661, 1,
                       {0.13673576712608337f, 0.023751318454742432f, 0.23755016922950745f, 0.04083096981048584f},
                       0x287ca20c};
// With 28734 new pixels the give-up iteration would be 1651 + 287340, far beyond the limit of
// 80000, so the trial runs to its end.
const Expected kTrial38{38, false, 80000, 28734,
                        {0.20064422488212585f, 0.23228687047958374f, 0.094266206026077271f, 0.44314837455749512f},
                        0x78e19e9d};
const Expected kTrial72{72, false, 80000, 8969,
                        {0.21066281199455261f, 0.40140408277511597f, 0.25990346074104309f, 0.42824649810791016f},
                        0xcc210ded};

void expect_trial(const std::vector<TrialRecord>& trials, const Expected& e) {
  SCOPED_TRACE("trial " + std::to_string(e.trial));
  // Guards the index below when a run recorded too few trials; a failure leaves only this
  // function, and the calling test goes on.
  ASSERT_GE(trials.size(), static_cast<std::size_t>(e.trial));
  const TrialRecord& r = trials[e.trial - 1];
  EXPECT_EQ(r.given_up, e.given_up);
  EXPECT_EQ(r.last_iteration, e.last_iteration);
  EXPECT_EQ(r.new_pixel_count, e.new_pixel_count);
  // Equality, not nearness: the literals carry enough digits to name each single exactly, so a
  // weight off by its last bit fails.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(r.output_weights[i], e.output_weights[i]) << "V(" << i + 1 << ")";
  EXPECT_EQ(r.screen_crc, e.screen_crc) << std::hex << r.screen_crc;
  EXPECT_EQ(r.palette_crc, kPaletteCrc) << std::hex << r.palette_crc;
}

// Numbers, counted from 1, of the trials that were not given up; empty if there were none.
std::vector<int> picture_trials(const std::vector<TrialRecord>& trials) {
  std::vector<int> pictures;
  for (std::size_t t = 0; t < trials.size(); ++t)
    if (!trials[t].given_up) pictures.push_back(static_cast<int>(t + 1));
  return pictures;
}

TEST(MiranthReferenceRun, FirstThreeTrialsAreGivenUpAsRecorded) {
  Harness h;
  h.stop_after_trials(3);
  ASSERT_TRUE(h.run());
  ASSERT_EQ(h.recorder.trials.size(), 3u);
  expect_trial(h.recorder.trials, kTrial1);
  expect_trial(h.recorder.trials, kTrial2);
  expect_trial(h.recorder.trials, kTrial3);
}

TEST(MiranthReferenceRun, FirstPictureIsTrial38) {
  Harness h;
  h.stop_after_trials(38);
  ASSERT_TRUE(h.run());
  expect_trial(h.recorder.trials, kTrial38);
  // Equality with a one-element list also proves that trials 1 to 37 were all given up.
  EXPECT_EQ(picture_trials(h.recorder.trials), std::vector<int>{38});
}

TEST(MiranthReferenceRun, ThirdPictureIsTrial72) {
  Harness h;
  h.stop_after_trials(72);
  ASSERT_TRUE(h.run());
  expect_trial(h.recorder.trials, kTrial72);
  // The run stops at 72, so three pictures ending in 72 make it the third; the second is not
  // pinned.
  const auto pictures = picture_trials(h.recorder.trials);
  ASSERT_EQ(pictures.size(), 3u);
  EXPECT_EQ(pictures.front(), 38);
  EXPECT_EQ(pictures.back(), 72);
}

}  // namespace
}  // namespace miranth::testing
