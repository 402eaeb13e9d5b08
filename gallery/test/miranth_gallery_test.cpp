// Whole headless miranth runs from the clock 12:34:56.78, checked line by line
// against an independently computed trial log.
#include <unistd.h>

#include "gallery/test/log_reader.h"
#include "miranth/miranth_description.h"

namespace gallery::testing {
namespace {

using MiranthGallery = GalleryTest;

// The seed is derived from the clock: 12:34:56.78 gives 24319, so these lines hold only for runs
// started from that clock. A given-up trial has a null picture but still logs both checksums.
const char* const kTrial1 =
    R"({"seed": 24319, "clock": "12:34:56.78", "trial": 1, "end": "given_up", "iteration": 5271, "new_pixel_count": 362, "output_weights": [0.16182002425193787, 0.023251354694366455, 0.025533825159072876, 0.47270214557647705], "picture": null, "screen_crc32": "5292cd79", "palette_crc32": "190c5d80"})";
const char* const kTrial2 =
    R"({"seed": 24319, "clock": "12:34:56.78", "trial": 2, "end": "given_up", "iteration": 1671, "new_pixel_count": 2, "output_weights": [0.37010213732719421, 0.43176835775375366, 0.2531154453754425, 0.42714142799377441], "picture": null, "screen_crc32": "1942effd", "palette_crc32": "190c5d80"})";
const char* const kTrial3 =
    R"({"seed": 24319, "clock": "12:34:56.78", "trial": 3, "end": "given_up", "iteration": 1661, "new_pixel_count": 1, "output_weights": [0.13673576712608337, 0.023751318454742432, 0.23755016922950745, 0.04083096981048584], "picture": null, "screen_crc32": "287ca20c", "palette_crc32": "190c5d80"})";
// Trials are numbered over the whole run, pictures only by completed trials: trial 38 is the first
// to complete, so it is picture 1.
const char* const kTrial38 =
    R"({"seed": 24319, "clock": "12:34:56.78", "trial": 38, "end": "complete", "iteration": 80000, "new_pixel_count": 28734, "output_weights": [0.20064422488212585, 0.23228687047958374, 0.094266206026077271, 0.44314837455749512], "picture": 1, "screen_crc32": "78e19e9d", "palette_crc32": "190c5d80"})";
const char* const kTrial72 =
    R"({"seed": 24319, "clock": "12:34:56.78", "trial": 72, "end": "complete", "iteration": 80000, "new_pixel_count": 8969, "output_weights": [0.21066281199455261, 0.40140408277511597, 0.25990346074104309, 0.42824649810791016], "picture": 3, "screen_crc32": "cc210ded", "palette_crc32": "190c5d80"})";

// Without --pictures or --trials the run stops after the first picture.
TEST_F(MiranthGallery, FirstPictureMatchesTheReferenceLog) {
  ASSERT_EQ(run({"miranth", "--clock", "12:34:56.78", "--out", dir().string()}), 0);
  const auto lines = log_lines();
  // An ASSERT, since a shorter log must end the test here, before lines[37] reads past the
  // vector's end.
  ASSERT_EQ(lines.size(), 38u);
  EXPECT_EQ(lines[0], kTrial1);
  EXPECT_EQ(lines[1], kTrial2);
  EXPECT_EQ(lines[2], kTrial3);
  EXPECT_EQ(lines[37], kTrial38);
  // Ties the atlas's way of knowing a finished trial to a real log line: the description must
  // yield "end": "complete", "iteration": 80000 with its comma.
  EXPECT_NE(std::string(kTrial38).find(finished_members(miranth::kDescription)), std::string::npos);
  // The name takes the clock with dots for colons and the picture's number in four digits, counted
  // from 1.
  EXPECT_TRUE(std::filesystem::exists(dir() / "miranth-12.34.56.78-picture-0001.png"));
  EXPECT_FALSE(std::filesystem::exists(dir() / "miranth-12.34.56.78-picture-0002.png"));
}

TEST_F(MiranthGallery, ThirdPictureMatchesTheReferenceLog) {
  ASSERT_EQ(run({"miranth", "--clock", "12:34:56.78", "--pictures", "3"}), 0);
  const auto lines = log_lines();
  // The run ends with the trial that completes the third picture: 38 trials up to the first, then
  // 34 more.
  ASSERT_EQ(lines.size(), 72u);
  // Trial 38 is the same line as in the one-picture run, so a higher limit must not alter earlier
  // trials.
  EXPECT_EQ(lines[37], kTrial38);
  EXPECT_EQ(lines[71], kTrial72);
}

TEST_F(MiranthGallery, TrialsOptionStopsAfterAGivenUpTrial) {
  // Trials 1 and 2 are both given up, so only the trial limit can end this run so early.
  ASSERT_EQ(run({"miranth", "--clock", "12:34:56.78", "--trials", "2", "--out", dir().string()}), 0);
  const auto lines = log_lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], kTrial2);
  // Given-up trials are no pictures: nothing but the log was written.
  for (const auto& entry : std::filesystem::directory_iterator(dir()))
    EXPECT_EQ(entry.path().filename(), "trials.jsonl");
}

}  // namespace
}  // namespace gallery::testing
