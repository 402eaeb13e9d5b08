#include "options.h"

#include <gtest/gtest.h>

#include <thread>

#include "seeds.h"

namespace gallery {
namespace {

const svc::FixedClock kNow(svc::TimeOfDay{8, 9, 10, 11});

TEST(GalleryOptions, DefaultsToNowAndOnePicture) {
  const Options o = parse_options({"miranth"}, kNow);
  EXPECT_EQ(o.command, Options::Command::run);
  EXPECT_EQ(o.program, "miranth");
  EXPECT_EQ(o.clock, (svc::TimeOfDay{8, 9, 10, 11}));
  EXPECT_EQ(o.seed, svc::seed_of(o.clock));
  EXPECT_EQ(o.pictures, 1);
  EXPECT_FALSE(o.trials);
  EXPECT_TRUE(o.out_dir.empty());
  EXPECT_TRUE(o.log_path.empty());
  EXPECT_EQ(o.scale, 0);
}

TEST(GalleryOptions, ReadsEveryOption) {
  const Options o = parse_options(
      {"vortell", "--clock", "12:34:56.78", "--trials", "40", "--out", "pics", "--log", "-", "--scale", "3"}, kNow);
  EXPECT_EQ(o.clock, (svc::TimeOfDay{12, 34, 56, 78}));
  EXPECT_EQ(o.seed, 24319);
  EXPECT_EQ(o.trials, 40);
  EXPECT_FALSE(o.pictures);  // --trials alone: no picture limit
  EXPECT_EQ(o.out_dir, "pics");
  EXPECT_EQ(o.log_path, "-");
  EXPECT_EQ(o.scale, 3);
  EXPECT_EQ(parse_options({"vortell", "--pictures", "3", "--trials", "9"}, kNow).pictures, 3);
  EXPECT_EQ(parse_options({"vortell", "--pictures=4"}, kNow).pictures, 4);
}

// --seed starts the run its earliest clock starts, and names that clock.
TEST(GalleryOptions, SeedStartsFromItsEarliestClock) {
  for (const char* text : {"0", "1", "24319", "65535"}) {
    const Options o = parse_options({"vortell", "--seed", text}, kNow);
    const auto seed = static_cast<std::uint16_t>(std::stoi(text));
    EXPECT_EQ(o.seed, seed);
    EXPECT_EQ(o.clock, svc::earliest_clock_for_seed(seed)) << text;
    EXPECT_EQ(svc::seed_of(o.clock), seed);
  }
}

TEST(GalleryOptions, ReadsAnAtlas) {
  const Options all = parse_options({"miranth", "--seeds", "all", "--out", "atlas"}, kNow);
  EXPECT_EQ(all.command, Options::Command::atlas);
  EXPECT_EQ(all.first_seed, 0);
  EXPECT_EQ(all.last_seed, 65535);
  EXPECT_EQ(all.pictures, 1);
  EXPECT_FALSE(all.shard);
  EXPECT_EQ(all.jobs, std::max(1u, std::thread::hardware_concurrency()));

  const Options some = parse_options(
      {"vortell", "--seeds", "7-300", "--out", "a", "--pictures", "2", "--jobs", "3", "--shard", "2/5", "--scale", "8"},
      kNow);
  EXPECT_EQ(some.first_seed, 7);
  EXPECT_EQ(some.last_seed, 300);
  EXPECT_EQ(some.pictures, 2);
  EXPECT_EQ(some.jobs, 3u);
  EXPECT_EQ(some.shard, (SeedShard{2, 5}));
  EXPECT_EQ(some.scale, 8);

  const Options one = parse_options({"vortell", "--seeds", "65535", "--out", "a", "--shard", "0/1"}, kNow);
  EXPECT_EQ(one.first_seed, 65535);
  EXPECT_EQ(one.last_seed, 65535);
}

TEST(GalleryOptions, HelpAndVersionArePrinted) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"vortell", "-h"}, {"vortell", "--clock", "bad", "--help"}}) {
    const Options o = parse_options(args, kNow);
    EXPECT_EQ(o.command, Options::Command::print);
    EXPECT_NE(o.text.find("--seeds RANGE"), std::string::npos) << o.text;
    EXPECT_NE(o.text.find("--shard K/N"), std::string::npos);
  }
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--version"}, {"miranth", "--version"}}) {
    const Options o = parse_options(args, kNow);
    EXPECT_EQ(o.command, Options::Command::print);
    EXPECT_EQ(o.text.rfind("attractor-gallery ", 0), 0u) << o.text;
    EXPECT_EQ(o.text.back(), '\n');
  }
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
      {"vortell", "--seed", "65536"},
      {"vortell", "--seed", "-1"},
      {"vortell", "--seed", "12a"},
      {"vortell", "--seed", "3", "--clock", "12:34:56.78"},
      {"vortell", "--scale", "0"},
      {"vortell", "--scale", "9"},
      {"vortell", "--scale", "1.5"},
      {"vortell", "--seeds", "7-3", "--out", "a"},
      {"vortell", "--seeds", "70000", "--out", "a"},
      {"vortell", "--seeds", "0-65536", "--out", "a"},
      {"vortell", "--seeds", "-5", "--out", "a"},
      {"vortell", "--seeds", "3-", "--out", "a"},
      {"vortell", "--seeds", "some", "--out", "a"},
      {"vortell", "--seeds", "all"},
      {"vortell", "--seeds", "all", "--out", "a", "--shard", "4/4"},
      {"vortell", "--seeds", "all", "--out", "a", "--shard", "1/0"},
      {"vortell", "--seeds", "all", "--out", "a", "--shard", "4"},
      {"vortell", "--seeds", "all", "--out", "a", "--shard", "1/65537"},
      {"vortell", "--seeds", "all", "--out", "a", "--jobs", "0"},
      {"vortell", "--seeds", "all", "--out", "a", "--scale", "0"},
      {"vortell", "--seeds", "all", "--out", "a", "--clock", "12:34:56.78"},
      {"vortell", "--seeds", "all", "--out", "a", "--seed", "4"},
      {"vortell", "--seeds", "all", "--out", "a", "--log", "-"},
      {"vortell", "--seeds", "all", "--out", "a", "--trials", "3"},
      {"vortell", "--seeds", "all", "--out", "a", "--pictures", "10000"},
      {"vortell", "--jobs", "2"},
      {"vortell", "--shard", "0/2"},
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
