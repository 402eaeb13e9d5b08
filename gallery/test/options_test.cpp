#include "options.h"

#include <gtest/gtest.h>

namespace gallery {
namespace {

const svc::FixedClock kNow(svc::TimeOfDay{8, 9, 10, 11});

TEST(GalleryOptions, DefaultsToNowAndOnePicture) {
  const Options o = parse_options({"miranth"}, kNow);
  EXPECT_EQ(o.program, "miranth");
  EXPECT_EQ(o.clock, (svc::TimeOfDay{8, 9, 10, 11}));
  EXPECT_EQ(o.pictures, 1);
  EXPECT_FALSE(o.trials);
  EXPECT_TRUE(o.out_dir.empty());
  EXPECT_TRUE(o.log_path.empty());
}

TEST(GalleryOptions, ReadsEveryOption) {
  const Options o = parse_options(
      {"vortell", "--clock", "12:34:56.78", "--trials", "40", "--out", "pics", "--log", "-"}, kNow);
  EXPECT_EQ(o.clock, (svc::TimeOfDay{12, 34, 56, 78}));
  EXPECT_EQ(o.trials, 40);
  EXPECT_FALSE(o.pictures);  // --trials alone: no picture limit
  EXPECT_EQ(o.out_dir, "pics");
  EXPECT_EQ(o.log_path, "-");
  EXPECT_EQ(parse_options({"vortell", "--pictures", "3", "--trials", "9"}, kNow).pictures, 3);
}

TEST(GalleryOptions, BadInputIsAUsageError) {
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"mandel"},
      {"vortell", "--clock", "24:00:00.00"},
      {"vortell", "--clock"},
      {"vortell", "--trials"},
      {"vortell", "--trials", "0"},
      {"vortell", "--trials", "-3"},
      {"vortell", "--pictures", "2x"},
      {"vortell", "--pictures", ""},
      {"vortell", "--out", ""},
      {"vortell", "--speed", "9"},
      {"vortell", "extra"},
  };
  for (const auto& args : bad) {
    std::string joined;
    for (const auto& a : args) joined += a + " ";
    try {
      parse_options(args, kNow);
      ADD_FAILURE() << "accepted: " << joined;
    } catch (const UsageError& e) {
      EXPECT_FALSE(e.message.empty());
      EXPECT_EQ(e.message.find('\n'), std::string::npos) << joined;
    }
  }
}

}  // namespace
}  // namespace gallery
