/*
 * Checks how parse_options turns a list of words and a clock into Options, and how programs are
 * looked up by name. The parser reports through its result: the command is run, atlas or exit, and
 * for exit the status and the texts for output and error are filled in. Help and version leave
 * with status 0, refused input with status 2 and one line of error. The tests start no program and
 * write no files, so names such as "pics" or "a" need not exist.
 */
#include "gallery/options.h"

#include <gtest/gtest.h>

#include <thread>

#include "frontend/generated/version.h"
#include "frontend/seeds.h"
#include "gallery/programs.h"

namespace gallery {
namespace {

// Stands in for the current time, so that the defaults can be compared exactly. Its four fields
// differ, so two of them swapped would show.
const svc::FixedClock kNow(svc::TimeOfDay{8, 9, 10, 11});

TEST(GalleryOptions, DefaultsToNowAndOnePicture) {
  const Options o = parse_options({"miranth"}, kNow);
  EXPECT_EQ(o.command, Options::Command::run);
  EXPECT_EQ(o.program, "miranth");
  // The extra parentheses keep the macro from splitting its arguments at the commas inside the
  // braces.
  EXPECT_EQ(o.clock, (svc::TimeOfDay{8, 9, 10, 11}));
  EXPECT_EQ(o.seed, svc::seed_of(o.clock));
  EXPECT_EQ(o.pictures, 1);
  EXPECT_FALSE(o.trials);
  // 0 means that no scale was asked for: --scale itself takes only 1 to 8, so the value cannot
  // come from the command line.
  EXPECT_EQ(o.scale, 0);
  // Asked for no file, the run writes its PNGs here and names them.
  EXPECT_EQ(o.out_dir, ".");
  EXPECT_TRUE(o.log_path.empty());
  EXPECT_TRUE(o.name_pictures);
  // Each of these asks for some file or directory, which is enough to turn off the default of PNGs
  // in the current directory and the naming of them. The word after the program labels a failure.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"miranth", "--log", "-"}, {"miranth", "--out", "pics"},
        {"miranth", "--seeds", "1", "--out", "a"}}) {
    const Options quiet = parse_options(args, kNow);
    EXPECT_FALSE(quiet.name_pictures) << args[1];
    EXPECT_NE(quiet.out_dir, ".") << args[1];
  }
}

TEST(GalleryOptions, ReadsEveryOption) {
  const Options o = parse_options(
      {"vortell", "--clock", "12:34:56.78", "--trials", "40", "--out", "pics", "--log", "-", "--scale", "3"}, kNow);
  EXPECT_EQ(o.clock, (svc::TimeOfDay{12, 34, 56, 78}));
  // Not given on the command line but derived from --clock; the miranth reference log carries the
  // same pair of clock and seed.
  EXPECT_EQ(o.seed, 24319);
  EXPECT_EQ(o.trials, 40);
  EXPECT_FALSE(o.pictures);  // --trials alone: no picture limit
  EXPECT_EQ(o.out_dir, "pics");
  EXPECT_EQ(o.log_path, "-");
  EXPECT_EQ(o.scale, 3);
  // Both limits may be given together; --trials then leaves --pictures as asked instead of lifting
  // it.
  EXPECT_EQ(parse_options({"vortell", "--pictures", "3", "--trials", "9"}, kNow).pictures, 3);
  EXPECT_EQ(parse_options({"vortell", "--pictures=4"}, kNow).pictures, 4);
  EXPECT_EQ(parse_options({"vortell", "--pictures", "+2"}, kNow).pictures, 2);
  // The '=' is what makes this name possible: as a separate word, one that looks like an option is
  // refused as a missing value, as in "--out --shard".
  EXPECT_EQ(parse_options({"vortell", "--out=--odd"}, kNow).out_dir, "--odd");  // with '=', any name
  // A lone "-" is a value even as a separate word, although it begins with a dash.
  EXPECT_EQ(parse_options({"vortell", "--log", "-"}, kNow).log_path, "-");
}

// --seed starts the run its earliest clock starts, and names that clock.
TEST(GalleryOptions, SeedStartsFromItsEarliestClock) {
  // Both ends of the 16-bit range, a small seed and the one of the reference log. A day has 24 *
  // 3600 * 100 = 8640000 clocks for 65536 seeds, so clocks share seeds and the earliest has to be
  // singled out.
  for (const char* text : {"0", "1", "24319", "65535"}) {
    const Options o = parse_options({"vortell", "--seed", text}, kNow);
    const auto seed = static_cast<std::uint16_t>(std::stoi(text));
    EXPECT_EQ(o.seed, seed);
    EXPECT_EQ(o.clock, svc::earliest_clock_for_seed(seed)) << text;
    // The way back: the clock chosen for the seed must itself give that seed, or the run would
    // start differently from what was asked.
    EXPECT_EQ(svc::seed_of(o.clock), seed);
  }
}

TEST(GalleryOptions, ReadsAnAtlas) {
  const Options all = parse_options({"miranth", "--seeds", "all", "--out", "atlas"}, kNow);
  EXPECT_EQ(all.command, Options::Command::atlas);
  EXPECT_EQ(all.first_seed, 0);
  // The range includes its last seed, so "all" is 0 to 65535 and not 65536.
  EXPECT_EQ(all.last_seed, 65535);
  EXPECT_EQ(all.pictures, 1);
  EXPECT_FALSE(all.shard);
  // hardware_concurrency may return 0 when the number is not known; the default must still be at
  // least one job.
  EXPECT_EQ(all.jobs, std::max(1u, std::thread::hardware_concurrency()));

  const Options some = parse_options(
      {"vortell", "--seeds", "7-300", "--out", "a", "--pictures", "2", "--jobs", "3", "--shard", "2/5", "--scale", "8"},
      kNow);
  EXPECT_EQ(some.first_seed, 7);
  EXPECT_EQ(some.last_seed, 300);
  EXPECT_EQ(some.pictures, 2);
  EXPECT_EQ(some.jobs, 3u);
  // The shard is kept beside the range and does not narrow it: first and last stay 7 and 300. With
  // s mod 5 = 2 it stands for the seeds 7, 12, 17 and so on up to 297.
  EXPECT_EQ(some.shard, (SeedShard{2, 5}));
  EXPECT_EQ(some.scale, 8);
  EXPECT_FALSE(some.poster_size);
  EXPECT_EQ(parse_options({"vortell", "--seeds", "all", "--out", "a", "--poster-size", "3840x2160"}, kNow).poster_size,
            (PosterSize{3840, 2160}));

  // A single seed becomes a range whose two ends are equal. 0/1 is the smallest shard allowed and
  // holds every seed, since s mod 1 is 0.
  const Options one = parse_options({"vortell", "--seeds", "65535", "--out", "a", "--shard", "0/1"}, kNow);
  EXPECT_EQ(one.first_seed, 65535);
  EXPECT_EQ(one.last_seed, 65535);
}

TEST(GalleryOptions, HelpAndVersionArePrinted) {
  // The last case has a bad clock before --help: the request for help wins over the error, with
  // status 0 and no error text.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"vortell", "-h"}, {"vortell", "--clock", "bad", "--help"}}) {
    const Options o = parse_options(args, kNow);
    EXPECT_EQ(o.command, Options::Command::exit);
    EXPECT_EQ(o.exit.status, 0);
    EXPECT_EQ(o.exit.error, "");
    EXPECT_NE(o.exit.out.find("--seeds RANGE"), std::string::npos) << o.exit.out;
    EXPECT_NE(o.exit.out.find("--shard K/N"), std::string::npos);
  }
  // --version needs no program.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--version"}, {"miranth", "--version"}}) {
    const Options o = parse_options(args, kNow);
    EXPECT_EQ(o.command, Options::Command::exit);
    EXPECT_EQ(o.exit.status, 0);
    // Compared whole, with its line end, so nothing else may be printed beside the name and
    // version.
    EXPECT_EQ(o.exit.out, std::string("attractor-gallery ") + svc::kVersion + "\n");
  }
}

// Each bad input is refused with the message that names what is wrong, in one
// line, with status 2.
TEST(GalleryOptions, BadInputIsOneLineThatSaysWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    // The message without the program's name before it and the hint at --help after it; the loop
    // below checks those for every case.
    std::string says;
  };
  // These beginnings are shared by several cases, which add the refused word in quotes.
  const std::string seeds = "--seeds needs all, a seed A or a range A-B of seeds 0-65535 with A at most B, not ";
  const std::string shard = "--shard needs K/N, the seeds s with s mod N = K, for 0 <= K < N <= 65536, not ";
  const std::string size = "--poster-size needs WxH, two whole numbers from 1 to 1000000 such as 3840x2160, not ";
  const std::string clock_or_seed = "--seeds renders the runs of many seeds; it takes neither --clock nor --seed";
  // A missing value, an empty one and an option in the value's place get different messages, and
  // so do a number out of range ('0') and a word that is not all digits ('1e3'). Refused words are
  // quoted in a form fit for one line: control and direction characters appear as escapes, and a
  // very long word is cut to its first 40 and last 20 characters around an ellipsis, so 100000
  // nines leave 60.
  const Case cases[] = {
      {{}, "PROGRAM is missing: vortell or miranth"},
      {{"--seed", "5"}, "PROGRAM is missing: vortell or miranth"},
      {{"mandel"}, "unknown program 'mandel' (vortell or miranth)"},
      {{"vortell", "--clock", "24:00:00.00"}, "--clock needs a time of day HH:MM:SS.CC, not '24:00:00.00'"},
      {{"vortell", "--clock"}, "--clock needs HH:MM:SS.CC after it"},
      {{"vortell", "--clock", "--pace", "2"}, "--clock needs HH:MM:SS.CC after it, not the option '--pace'"},
      {{"vortell", "--trials"}, "--trials needs N after it"},
      {{"vortell", "--trials", "0"}, "--trials needs a whole number of at least 1, not '0'"},
      {{"vortell", "--trials", "-3"}, "--trials needs a whole number of at least 1, not '-3'"},
      {{"vortell", "--trials", "1e3"}, "--trials needs a whole number of at least 1 in digits, not '1e3'"},
      {{"vortell", "--pictures", "2x"}, "--pictures needs a whole number of at least 1 in digits, not '2x'"},
      {{"vortell", "--pictures", "1", "--pictures", "2"}, "--pictures is given twice"},
      {{"vortell", "--pictures", ""}, "--pictures needs N, not an empty word"},
      {{"vortell", "--out", ""}, "--out needs DIR, not an empty word"},
      {{"vortell", "--out="}, "--out needs DIR, not an empty word"},
      {{"vortell", "--log", ""}, "--log needs FILE, not an empty word"},
      {{"vortell", "--log", "--out", "pics"}, "--log needs FILE after it, not the option '--out'"},
      {{"vortell", "--seeds", "0-3", "--out", "--shard", "0/2"}, "--out needs DIR after it, not the option '--shard'"},
      {{"vortell", "--speed", "9"}, "unknown option '--speed'"},
      {{"vortell", "--speed=9"}, "unknown option '--speed'"},
      {{"vortell", "extra"}, "unexpected argument 'extra'"},
      {{"vortell", "c", "b", "a"}, "unexpected argument 'c' (and 2 more)"},
      {{"vortell", ""}, "unexpected empty argument"},
      {{"mandel\xE2\x80\xAE\x1b"}, "unknown program 'mandel\\u202E\\x1b' (vortell or miranth)"},
      {{"vortell", "--seed", "65536"}, "--seed needs a whole number from 0 to 65535, not '65536'"},
      {{"vortell", "--seed", "-1"}, "--seed needs a whole number from 0 to 65535, not '-1'"},
      {{"vortell", "--seed", "12a"}, "--seed needs a whole number from 0 to 65535 in digits, not '12a'"},
      {{"vortell", "--seed", std::string(100000, '9')},
       "--seed needs a whole number from 0 to 65535, not '" + std::string(40, '9') + "\xE2\x80\xA6" +
           std::string(20, '9') + "'"},
      {{"vortell", "--seed", "1", "--seed", "2"}, "--seed is given twice"},
      {{"vortell", "--seed", "3", "--clock", "12:34:56.78"}, "--clock and --seed exclude each other"},
      {{"vortell", "--scale", "0"}, "--scale needs a whole number from 1 to 8, not '0'"},
      {{"vortell", "--scale", "9"}, "--scale needs a whole number from 1 to 8, not '9'"},
      {{"vortell", "--scale", "1.5"}, "--scale needs a whole number from 1 to 8 in digits, not '1.5'"},
      {{"vortell", "--seeds", "7-3", "--out", "a"}, seeds + "'7-3'"},
      {{"vortell", "--seeds", "70000", "--out", "a"}, seeds + "'70000'"},
      {{"vortell", "--seeds", "0-65536", "--out", "a"}, seeds + "'0-65536'"},
      {{"vortell", "--seeds", "-5", "--out", "a"}, seeds + "'-5'"},
      {{"vortell", "--seeds", "3-", "--out", "a"}, seeds + "'3-'"},
      {{"vortell", "--seeds", "some", "--out", "a"}, seeds + "'some'"},
      {{"vortell", "--seeds", "all"}, "--seeds needs --out DIR, the atlas's directory"},
      {{"vortell", "--seeds", "all", "--out", "a", "--shard", "4/4"}, shard + "'4/4'"},
      {{"vortell", "--seeds", "all", "--out", "a", "--shard", "1/0"}, shard + "'1/0'"},
      {{"vortell", "--seeds", "all", "--out", "a", "--shard", "4"}, shard + "'4'"},
      {{"vortell", "--seeds", "all", "--out", "a", "--shard", "1/65537"}, shard + "'1/65537'"},
      {{"vortell", "--seeds", "all", "--out", "a", "--jobs", "0"}, "--jobs needs a whole number from 1 to 4096, not '0'"},
      {{"vortell", "--seeds", "all", "--out", "a", "--scale", "0"}, "--scale needs a whole number from 1 to 8, not '0'"},
      {{"vortell", "--seeds", "all", "--out", "a", "--clock", "12:34:56.78"}, clock_or_seed},
      {{"vortell", "--seeds", "all", "--out", "a", "--seed", "4"}, clock_or_seed},
      {{"vortell", "--seeds", "all", "--out", "a", "--log", "-"},
       "an atlas writes its catalogue into --out, not a trial log (--log)"},
      {{"vortell", "--seeds", "all", "--out", "a", "--trials", "3"}, "an atlas takes --pictures, not --trials"},
      {{"vortell", "--seeds", "all", "--out", "a", "--pictures", "10000"},
       "an atlas takes at most 9999 --pictures a seed, not 10000"},
      {{"vortell", "--jobs", "2"}, "--jobs belongs to an atlas (--seeds)"},
      {{"vortell", "--shard", "0/2"}, "--shard belongs to an atlas (--seeds)"},
      {{"vortell", "--poster-size", "320x240"}, "--poster-size belongs to an atlas (--seeds)"},
      {{"vortell", "--seeds", "all", "--out", "a", "--poster-size", "0x100"}, size + "'0x100'"},
      {{"vortell", "--seeds", "all", "--out", "a", "--poster-size", "1920"}, size + "'1920'"},
      {{"vortell", "--seeds", "all", "--out", "a", "--poster-size", "1920x1000001"}, size + "'1920x1000001'"},
  };
  for (const Case& c : cases) {
    const Options o = parse_options(c.args, kNow);
    EXPECT_EQ(o.command, Options::Command::exit) << c.says;
    EXPECT_EQ(o.exit.status, 2) << c.says;
    EXPECT_EQ(o.exit.out, "") << c.says;
    const std::string& error = o.exit.error;
    // rfind with position 0 can match only at the very start, so this tests the prefix.
    EXPECT_EQ(error.rfind("attractor-gallery: ", 0), 0u) << error;
    // The hint must follow the expected text directly, so a message that goes on after it fails,
    // such as one naming more than the refused word.
    EXPECT_NE(error.find(c.says + " (attractor-gallery --help)"), std::string::npos) << error;
    // Not even a closing line end belongs to the text.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
}

// Each job draws a poster at a time: posters whose buffers, as many at once
// as there are jobs (or seeds, if fewer), exceed the machine's memory are
// refused, saying what they need.
TEST(GalleryOptions, PostersThatDoNotFitInMemoryAreRefused) {
  const auto atlas = [](const std::string& seeds, const std::string& jobs) {
    return std::vector<std::string>{"vortell", "--seeds", seeds, "--out", "a", "--jobs", jobs, "--poster-size", "3840x2160"};
  };
  // Passed as the third argument in place of the machine's real memory, so the result does not
  // depend on where the test runs. By these cases one poster's buffers take between 167 and 250
  // million bytes, about 20 to 30 for each of its 8294400 pixels.
  const unsigned long long memory = 500'000'000;  // two posters' buffers of 3840 x 2160, not three
  // 100 seeds with 2 jobs means two posters at once, which fit.
  EXPECT_EQ(parse_options(atlas("0-99", "2"), kNow, memory).command, Options::Command::atlas);
  // One seed can keep only one of the 15 jobs busy, so a single poster is counted; counting jobs
  // alone would refuse this.
  EXPECT_EQ(parse_options(atlas("7", "15"), kNow, memory).command, Options::Command::atlas);
  // min(100 seeds, 3 jobs) = 3 posters at once, one too many.
  const Options refused = parse_options(atlas("0-99", "3"), kNow, memory);
  EXPECT_EQ(refused.exit.status, 2);
  EXPECT_NE(refused.exit.error.find("3 posters of 3840x2160 at once (--jobs 3) need "), std::string::npos)
      << refused.exit.error;
  // Sizes are told in decimal units, 500000000 bytes as 500.0 MB. The amount needed stands between
  // the two texts checked and is left open.
  EXPECT_NE(refused.exit.error.find(" of memory for their buffers; this machine has 500.0 MB; give fewer --jobs"),
            std::string::npos)
      << refused.exit.error;
}

// Every command finds its program by name in the one table.
TEST(GalleryPrograms, EachIsFoundByItsName) {
  // Compares addresses, not contents: find_program must point into the table itself rather than at
  // a copy. Two programs of one name would fail too, as one of them could not be found.
  for (const GalleryProgram& program : gallery_programs()) EXPECT_EQ(find_program(program.description->name), &program);
  EXPECT_EQ(find_program("vortell")->description->name, "vortell");
  EXPECT_EQ(find_program("miranth")->description->name, "miranth");
  // Names match by exact case, and an unknown name gives a null pointer, which a caller has to
  // test before using it.
  EXPECT_EQ(find_program("Vortell"), nullptr);
  EXPECT_EQ(find_program(""), nullptr);
  // The same wording and order as in the messages for a missing or unknown program above, so a new
  // program changes those expected texts as well.
  EXPECT_EQ(program_names(), "vortell or miranth");
}

}  // namespace
}  // namespace gallery
