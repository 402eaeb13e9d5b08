// Whole headless vortell runs from fixed clocks, checked line by line against
// an independently computed trial log.
#include <unistd.h>

#include <png.h>

#include "gallery/test/log_reader.h"
#include "vortell/vortell_description.h"

namespace gallery::testing {
namespace {

using VortellGallery = GalleryTest;

// Log lines are compared as whole strings, so the order of members, the spacing and every printed
// digit count. A trial that yields no picture has "picture": null.
const char* const kTrial1 =
    R"({"seed": 24319, "clock": "12:34:56.78", "trial": 1, "end": "escaped", "iteration": 9, "lyapunov": 3.951753371021576, "symmetry_order": 5, "sector_spread": 0.9366487860679626, "coefficients": [1, -0.1, -0.5, -0.4, 0.5, 0.3, -0.2, -0.8, 0.5, -1, 0.8, -1.2], "picture": null, "screen_crc32": "7dc291ab", "palette_crc32": "ff44cf88"})";
const char* const kTrial2 =
    R"({"seed": 24319, "clock": "12:34:56.78", "trial": 2, "end": "escaped", "iteration": 8, "lyapunov": 4.454941686790311, "symmetry_order": 6, "sector_spread": 1.5840201377868652, "coefficients": [-0.4, 0, -0.7, 0.4, -1, 0.3, 0.9, -1, -0.8, -0.2, -0.4, -0.8], "picture": null, "screen_crc32": "7dc291ab", "palette_crc32": "ff44cf88"})";
// Pictures have their own count: trial 85 is picture 1, so the 84 trials before it gave none.
const char* const kTrial85 =
    R"({"seed": 24319, "clock": "12:34:56.78", "trial": 85, "end": "limit", "iteration": 61001, "lyapunov": 0.1705968707110142, "symmetry_order": 8, "sector_spread": 1.220887839794159, "coefficients": [-0.6, -0.7, -0.8, 0.4, -0.6, 0.8, 0.2, -1.1, 0.2, -0.2, -0.2, 0.4], "picture": 1, "screen_crc32": "e85ce8d4", "palette_crc32": "37bb0f44"})";
const char* const kTrial115 =
    R"({"seed": 24319, "clock": "12:34:56.78", "trial": 115, "end": "limit", "iteration": 61001, "lyapunov": 0.10543873255046968, "symmetry_order": 6, "sector_spread": 1.3014753460884094, "coefficients": [0.2, 0.2, 1.1, 0.6, 0.8, 0, -0.2, 0.3, -0.7, -0.7, 0.6, 0.2], "picture": 2, "screen_crc32": "2da55129", "palette_crc32": "f4d4843f"})";

TEST_F(VortellGallery, FirstTwoPicturesMatchTheReferenceLog) {
  ASSERT_EQ(run({"vortell", "--clock", "12:34:56.78", "--pictures", "2", "--out", dir().string()}), 0);
  const auto lines = log_lines();
  // The log has one line per trial and the run stops with its second picture, at trial 115. Trial
  // n is at index n - 1, and the assertion keeps the indexing below within bounds.
  ASSERT_EQ(lines.size(), 115u);
  EXPECT_EQ(lines[0], kTrial1);
  EXPECT_EQ(lines[1], kTrial2);
  EXPECT_EQ(lines[84], kTrial85);
  EXPECT_EQ(lines[114], kTrial115);
  // This checks the helper's text against the reference line itself, not against the run's output.
  EXPECT_NE(std::string(kTrial85).find(finished_members(vortell::kDescription)), std::string::npos);
  // One PNG per picture, named by the clock and the picture number.
  EXPECT_TRUE(std::filesystem::exists(dir() / "vortell-12.34.56.78-picture-0001.png"));
  EXPECT_TRUE(std::filesystem::exists(dir() / "vortell-12.34.56.78-picture-0002.png"));
  // The run must stop at the second picture, so a third file would mean it went on too long.
  EXPECT_FALSE(std::filesystem::exists(dir() / "vortell-12.34.56.78-picture-0003.png"));
}

TEST_F(VortellGallery, TrialsOptionStopsAfterThatTrial) {
  // Neither of the first two trials gives a picture, so the limit of five pictures is still far
  // off and the trial limit alone ends the run.
  ASSERT_EQ(run({"vortell", "--clock", "12:34:56.78", "--trials", "2", "--pictures", "5"}), 0);
  const auto lines = log_lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], kTrial2);
}

// Trial 31 ends as "flat" at iteration 1000: the run still returns 0, and the trial is logged like
// any other, with no picture.
TEST_F(VortellGallery, FlatOrbitIsRejectedWithoutAFault) {
  ASSERT_EQ(run({"vortell", "--clock", "13:43:42.26", "--trials", "31"}), 0);
  const auto lines = log_lines();
  ASSERT_EQ(lines.size(), 31u);
  EXPECT_EQ(lines[30],
            R"({"seed": 24864, "clock": "13:43:42.26", "trial": 31, "end": "flat", "iteration": 1000, "lyapunov": 0.505678325708227, "symmetry_order": 5, "sector_spread": 1.331733524799347, "coefficients": [0.4, 0.8, 0.3, 0, -0.8, -0.3, 0.4, -0.7, 0.2, 0.4, 0.7, -0.6], "picture": null, "screen_crc32": "7dc291ab", "palette_crc32": "ff44cf88"})");
}

// Trial 63 escapes, as trials 1 and 2 of the first test do, but at iteration 1413 instead of 9 or
// 8, and it still counts as picture 3. An "escaped" end therefore doesn't by itself mean that
// there is no picture.
TEST_F(VortellGallery, StrayPointIsNotDrawnAndTheTrialGoesOn) {
  // Both limits fall on the same trial here: the 63rd is also the one that gives the third
  // picture.
  ASSERT_EQ(run({"vortell", "--clock", "22:21:12.69", "--trials", "63", "--pictures", "3"}), 0);
  const auto lines = log_lines();
  ASSERT_EQ(lines.size(), 63u);
  EXPECT_EQ(lines[62],
            R"({"seed": 58744, "clock": "22:21:12.69", "trial": 63, "end": "escaped", "iteration": 1413, "lyapunov": 0.043540034012607295, "symmetry_order": 5, "sector_spread": 1.773808777332306, "coefficients": [0.1, -1.2, 0.5, -1, 0.1, 0.5, -0.1, -0.1, 0.7, -0.2, 0.3, -0.1], "picture": 3, "screen_crc32": "44f5b5a8", "palette_crc32": "2f0b1e34"})");
}

}  // namespace
}  // namespace gallery::testing

namespace gallery::testing {
namespace {

// The clock is that of the first test, so this follows the same run on from picture 2 to picture
// 20.
TEST_F(VortellGallery, TwentiethPictureMatchesTheReferenceLog) {
  ASSERT_EQ(run({"vortell", "--clock", "12:34:56.78", "--pictures", "20"}), 0);
  const auto lines = log_lines();
  // The count fixes the trial at which the 20th picture comes; together with the last line it
  // catches a drift that sets in after the first 115 trials.
  ASSERT_EQ(lines.size(), 1144u);
  EXPECT_EQ(lines.back(),
            R"({"seed": 24319, "clock": "12:34:56.78", "trial": 1144, "end": "limit", "iteration": 61001, "lyapunov": 0.3365182113919351, "symmetry_order": 4, "sector_spread": 0.6016632318496704, "coefficients": [-0.8, 1.1, 0.3, -0.3, -0.6, 1, -0.6, 0.9, 0.6, 0.8, 0.7, 0.8], "picture": 20, "screen_crc32": "d9903b32", "palette_crc32": "4b742411"})");
}

}  // namespace
}  // namespace gallery::testing
