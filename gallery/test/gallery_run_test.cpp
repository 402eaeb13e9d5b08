// The parts of a gallery run common to both programs: log lines, pictures,
// the stop rule, faults, PNG files.
#include "gallery/gallery_run.h"

#include <unistd.h>

#include <cstdio>
#include <memory>

#include "frontend/screen_digest.h"
#include "frontend/seeds.h"
#include "gallery/png_writer.h"
#include "gallery/test/log_reader.h"
#include "gallery/test/png_reader.h"
#include "services/numbers.h"
#include "services/observer.h"

namespace gallery::testing {
namespace {

// Drives a gallery run by hand and checks what it leaves behind: log lines, PNG files, the key
// that stops the program, and the report of a fault. Most tests build options, create a run over
// the fixture's in-memory screen, end trials on it with made-up fields, then read the log back.
// One test instead hands a small faulting program to the whole run loop, and another writes a PNG
// directly and decodes it again. The last tests cover places that cannot be written and a log
// inside a picture directory that does not exist yet.
class GalleryRunTest : public GalleryTest {
 protected:
  // An empty limit leaves that count unbounded, so each test chooses which rule can stop the run.
  Options options_with(std::optional<long long> trials, std::optional<long long> pictures) {
    Options o;
    o.program = "vortell";
    o.clock = {1, 2, 3, 4};
    o.seed = svc::seed_of(o.clock);
    o.trials = trials;
    o.pictures = pictures;
    o.out_dir = (dir() / "out").string();
    o.log_path = log_path();
    return o;
  }
  // As a fixture member the screen outlives the runs built in the test bodies, and the stop key
  // can still be read from it.
  svc::MemoryScreen screen;
};

TEST_F(GalleryRunTest, NumbersPicturesAndStopsByAKey) {
  const Options o = options_with(std::nullopt, 2);
  {
    // The inner scope destroys the run before the log is read, so the checks do not depend on each
    // line being flushed as it is written.
    GalleryRun run(o, screen, "x");
    run.trial_ended(JsonObject().text("end", "escaped"), false);
    run.trial_ended(JsonObject().text("end", "limit"), true);
    EXPECT_FALSE(run.stopped());
    // The stop key is queued only once the limit is reached: after one picture of two, the program
    // would still find no key.
    EXPECT_EQ(screen.keys_waiting(), 0u);
    run.trial_ended(JsonObject().text("end", "not_chaotic"), true);
    EXPECT_TRUE(run.stopped());
    EXPECT_EQ(screen.poll_key(), "x");
    run.trial_ended(JsonObject().text("end", "limit"), true);  // after the stop: not counted
    EXPECT_EQ(run.trials_ended(), 3);
    EXPECT_EQ(run.pictures(), 2);
  }
  const auto lines = log_lines();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0],
            R"({"seed": 22201, "clock": "01:02:03.04", "trial": 1, "end": "escaped", "picture": null, "screen_crc32": "7dc291ab", "palette_crc32": "ff44cf88"})");
  // The first 89 characters end with the quote that opens the field after the picture number, so
  // the rest of the line is not compared here.
  EXPECT_EQ(lines[2].substr(0, 89), R"({"seed": 22201, "clock": "01:02:03.04", "trial": 3, "end": "not_chaotic", "picture": 2, ")");
  EXPECT_TRUE(std::filesystem::exists(dir() / "out" / "vortell-01.02.03.04-picture-0001.png"));
  EXPECT_TRUE(std::filesystem::exists(dir() / "out" / "vortell-01.02.03.04-picture-0002.png"));
  EXPECT_FALSE(std::filesystem::exists(dir() / "out" / "vortell-01.02.03.04-picture-0003.png"));
}

// Each line's screen digest is of the screen as it is when the trial ends,
// whether the trial drew, cleared, or left the screen as it was.
TEST_F(GalleryRunTest, EachLineHasTheDigestOfTheScreenAsItIsThen) {
  const Options o = options_with(std::nullopt, std::nullopt);
  std::vector<std::string> expected;
  {
    GalleryRun run(o, screen, "x");
    const auto trial = [&] {
      run.trial_ended(JsonObject().text("end", "escaped"), false);
      // The expected digest is computed afresh from the screen after the trial's line is made,
      // with nothing drawn in between.
      expected.push_back(svc::crc32_text(svc::screen_crc32(screen)));
    };
    const std::int16_t x = 3, y = 4;
    trial();  // blank
    screen.set_pixel(x, y, 9);
    trial();
    trial();  // nothing drawn
    screen.clear_screen();
    trial();  // cleared, nothing drawn since
    screen.set_pixel(x, y, 9);
    trial();
    screen.set_graphics_mode();
    trial();
  }
  // These two checks keep the comparison below meaningful: one pixel changes the digest, and
  // clearing brings back the blank one.
  EXPECT_NE(expected[1], expected[0]);
  EXPECT_EQ(expected[3], expected[0]);
  const auto lines = log_lines();
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i)
    EXPECT_NE(lines[i].find("\"screen_crc32\": \"" + expected[i] + "\""), std::string::npos) << lines[i];
}

TEST_F(GalleryRunTest, TrialLimitStopsWithoutPictures) {
  const Options o = options_with(2, std::nullopt);
  GalleryRun run(o, screen, "\x1b");
  run.trial_ended(JsonObject().text("end", "given_up"), false);
  EXPECT_FALSE(run.stopped());
  run.trial_ended(JsonObject().text("end", "given_up"), false);
  EXPECT_TRUE(run.stopped());
  EXPECT_EQ(screen.poll_key(), "\x1b");
}

TEST_F(GalleryRunTest, AFaultIsTheLastLine) {
  const Options o = options_with(5, std::nullopt);
  {
    GalleryRun run(o, screen, "x");
    run.trial_ended(JsonObject().text("end", "escaped"), false);
    // One trial has ended, so the fault belongs to trial 2; the limit of five is not what ends
    // this log.
    run.fault(svc::Fault(svc::kDivisionByZero, "divide"));
  }
  const auto lines = log_lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], R"({"seed": 22201, "clock": "01:02:03.04", "trial": 2, "fault": "Division by zero"})");
}

// A program that ends one trial, then faults in an operation of its own.
struct FaultingProgram {
  FaultingProgram(svc::Screen&, const svc::Clock&, svc::TrialObserver* observer) : observer(observer) {}
  void run() {
    observer->trial_ended({false, [](svc::TrialFields& out) { out.text("end", "escaped"); }});
    // The place must be named before the conversion, because the report gives it as the address.
    svc::FaultPlace place("step");
    // One billion is far above 32767, the largest 16-bit signed value, so this conversion faults.
    svc::to_int16(1e9L);
  }
  svc::TrialObserver* observer;
};


TEST_F(GalleryRunTest, AFaultEndsTheRunWithStatus1AndItsReport) {
  const Options o = options_with(5, std::nullopt);
  ::testing::internal::CaptureStderr();
  // The run does not get the fixture's screen, so the outcome is judged by status, standard error
  // and log.
  const int status = run_gallery<FaultingProgram>(o, "vortell", "x");
  const std::string report = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 1);
  EXPECT_EQ(report, "Overflow in module vortell at address step\n\nHit any key to return to system\n");
  const auto lines = log_lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], R"({"seed": 22201, "clock": "01:02:03.04", "trial": 2, "fault": "Overflow"})");
}

TEST_F(GalleryRunTest, PngHoldsTheIndicesAndTheScaledPalette) {
  // All entries start black, so only entries 1 and 255 carry colours to check.
  std::vector<std::int32_t> entries(256, svc::palette_entry(0, 0, 0));
  entries[1] = svc::palette_entry(63, 1, 32);
  entries[255] = svc::palette_entry(2, 62, 31);
  screen.load_palette(entries);
  screen.set_pixel(std::int16_t{0}, std::int16_t{0}, 255);
  screen.set_pixel(std::int16_t{319}, std::int16_t{199}, 1);
  const std::string path = (dir() / "one.png").string();
  write_png(path, screen);
  const PngImage image = read_png(path);
  // These sizes are asserted first because the indexing below relies on them.
  ASSERT_EQ(image.width, 320u);
  ASSERT_EQ(image.height, 200u);
  ASSERT_EQ(image.palette.size(), 256u);
  EXPECT_EQ(image.pixels[0], 255);
  EXPECT_EQ(image.pixels[320 * 200 - 1], 1);
  EXPECT_EQ(image.pixels[1], 0);
  // (v·255 + 31) / 63: 63 → 255, 1 → 4, 32 → 130, 2 → 8, 62 → 251, 31 → 125.
  EXPECT_EQ(image.palette[1].red, 255);
  EXPECT_EQ(image.palette[1].green, 4);
  EXPECT_EQ(image.palette[1].blue, 130);
  EXPECT_EQ(image.palette[255].red, 8);
  // Adding 31 rounds to the nearest value: 62 scales to about 250.95, which gives 251 where plain
  // truncation would give 250.
  EXPECT_EQ(image.palette[255].green, 251);
  EXPECT_EQ(image.palette[255].blue, 125);
}

TEST_F(GalleryRunTest, UnwritablePlacesAreReported) {
  EXPECT_THROW(write_png((dir() / "missing" / "x.png").string(), screen), std::runtime_error);
  Options o = options_with(1, std::nullopt);
  o.log_path = (dir() / "missing" / "log").string();
  try {
    GalleryRun run(o, screen, "x");
    ADD_FAILURE() << "a log in a missing directory was opened";
  } catch (const std::runtime_error& error) {
    const std::string said = error.what();
    // The temporary directory's path varies, so only the start and the tail of the message are
    // compared.
    EXPECT_EQ(said.rfind("cannot write the log '", 0), 0u) << said;
    EXPECT_NE(said.find("/missing/log': No such file or directory"), std::string::npos) << said;
  }
  // A log that fills the disk names the file and the reason, whether its
  // lines fail as they are written or when they are flushed at the end.
  o.log_path = "/dev/full";
  try {
    GalleryRun run(o, screen, "x");
    // With a limit of one trial the loop normally ends after its first pass.
    for (int trial = 0; trial < 2 && !run.stopped(); ++trial) run.trial_ended(JsonObject().text("end", "limit"), true);
    // Finishing explicitly lets a failed flush surface as an exception that the test can catch.
    run.finish();
    ADD_FAILURE() << "a log on a full disk was written";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "cannot write the log '/dev/full': No space left on device");
  }
}

TEST_F(GalleryRunTest, TheLogMayGoInTheNewPictureDirectory) {
  Options o = options_with(1, std::nullopt);
  // Two levels are missing here, so the picture directory has to be created before the log is
  // opened.
  o.out_dir = (dir() / "new" / "pictures").string();
  o.log_path = o.out_dir + "/log.jsonl";
  {
    GalleryRun run(o, screen, "x");
    run.finish();
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(o.log_path));
}

}  // namespace
}  // namespace gallery::testing
