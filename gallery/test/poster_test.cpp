// Posters: the drawing of a captured system proved against the program's own
// screen, the same bytes whatever the number of threads, and what the
// command writes.
#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "frontend/poster_canvas.h"
#include "frontend/seeds.h"
#include "gallery/poster_command.h"
#include "gallery/poster_options.h"
#include "gallery/poster_run.h"
#include "gallery/test/temporary_directory.h"
#include "miranth/poster_system.h"
#include "services/palette.h"
#include "vortell/poster_system.h"

namespace gallery {
namespace {

// The screen as the picture's trial left it, RGB as the PNG writer shows it.
template <class Program, class System>
class ScreenAtPicture : public PictureCapture<Program, System> {
 public:
  void trial_ended(const svc::TrialSummary& trial) override {
    const bool had = this->result.system.has_value();
    PictureCapture<Program, System>::trial_ended(trial);
    if (had || !this->result.system) return;
    pixels.assign(screen_.pixels().begin(), screen_.pixels().end());
    for (const std::uint8_t index : screen_.pixels()) {
      const std::int32_t e = screen_.registers()[index];
      for (const int v : {svc::red_of(e), svc::green_of(e), svc::blue_of(e)}) rgb.push_back(svc::component_8bit(v));
    }
  }
  explicit ScreenAtPicture(svc::MemoryScreen& screen, std::string key, long long picture)
      : PictureCapture<Program, System>(screen, std::move(key), picture), screen_(screen) {}
  std::vector<std::uint16_t> rgb;
  std::vector<std::uint8_t> pixels;

 private:
  svc::MemoryScreen& screen_;
};

template <class Program, class System>
struct Proof {
  std::vector<std::uint16_t> screen, poster;
  std::vector<std::uint8_t> pixels;  // the screen's colour indices
  System system;
  long long shadows_off = 0;
};

template <class Program, class System>
Proof<Program, System> prove(std::uint16_t seed, long long picture, const char* key) {
  svc::MemoryScreen screen;
  const svc::FixedClock clock(svc::earliest_clock_for_seed(seed));
  ScreenAtPicture<Program, System> capture(screen, key, picture);
  Program program(screen, clock, &capture);
  capture.program = &program;
  try {
    program.run();
  } catch (const svc::ProgramEnded&) {
  }
  Proof<Program, System> proof;
  EXPECT_TRUE(capture.result.system) << "seed " << seed;
  if (!capture.result.system) return proof;
  proof.system = *capture.result.system;
  svc::PosterCanvas canvas(svc::PosterFrame::screen());
  proof.shadows_off = draw_trial_points(proof.system, canvas);
  proof.screen = capture.rgb;
  proof.pixels = capture.pixels;
  proof.poster = canvas.to_rgb(
      svc::deep_colour(background_entry(proof.system)), svc::deep_colour(shadow_entry(proof.system)),
      [&](int k) { return point_colour(proof.system, k); }, 8);
  return proof;
}

// The first differing pixel, for the failure message.
std::string first_difference(const std::vector<std::uint16_t>& a, const std::vector<std::uint16_t>& b) {
  if (a.size() != b.size()) return "sizes " + std::to_string(a.size()) + " and " + std::to_string(b.size());
  const auto at = std::mismatch(a.begin(), a.end(), b.begin());
  if (at.first == a.end()) return "none";
  const auto pixel = (at.first - a.begin()) / 3;
  return "pixel (" + std::to_string(pixel % 320) + ", " + std::to_string(pixel / 320) + ")";
}

// vortell: the trials' own points, in their own random copies, placed by the
// screen's rule, give the screen's picture. The seeds give odd orders and
// even, mirrored ones, and shadows that fall off the screen.
TEST(PosterProof, VortellTrialPointsGiveTheScreen) {
  std::set<int> orders;
  long long shadows_off = 0;
  for (const auto& [seed, picture] : std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 1}, {5, 2}, {8, 1}, {13, 3}, {21, 1}}) {
    const auto proof = prove<vortell::Vortell, vortell::VortellSystem>(static_cast<std::uint16_t>(seed), picture, "x");
    EXPECT_GT(proof.system.points, 1000) << "seed " << seed;
    EXPECT_TRUE(proof.screen == proof.poster)
        << "seed " << seed << " picture " << picture << ": first difference at " << first_difference(proof.screen, proof.poster);
    orders.insert(proof.system.symmetry_order);
    shadows_off += proof.shadows_off;
  }
  EXPECT_TRUE(std::any_of(orders.begin(), orders.end(), [](int n) { return n % 2 == 0; }));
  EXPECT_TRUE(std::any_of(orders.begin(), orders.end(), [](int n) { return n % 2 == 1; }));
  EXPECT_GT(shadows_off, 0);
}

// A poster's copies (each turned from one copy's angle, not each from its
// own) lie where the program puts them: drawn at the screen's size from the
// trial's own orbit, every point the screen shows has a point of the poster
// on its pixel or next to it.
TEST(PosterProof, VortellCopiesLieWhereTheScreensDo) {
  for (const int seed : {1, 2, 3, 8}) {
    const auto proof = prove<vortell::Vortell, vortell::VortellSystem>(static_cast<std::uint16_t>(seed), 1, "x");
    svc::PosterCanvas canvas(svc::PosterFrame::screen());
    vortell::draw_poster_chunk(proof.system, canvas, 0,
                               2 * static_cast<std::uint64_t>(proof.system.symmetry_order) * proof.system.points);
    long long shown = 0, missed = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) {
        if (proof.pixels[y * 320 + x] < 2) continue;
        ++shown;
        bool near = false;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int u = x + dx, v = y + dy;
            near = near || (u >= 0 && u < 320 && v >= 0 && v < 200 && canvas.at(u, v) >= svc::kPointMark);
          }
        missed += !near;
      }
    EXPECT_GT(shown, 1000) << "seed " << seed;
    EXPECT_EQ(missed, 0) << "seed " << seed << " order " << proof.system.symmetry_order;
  }
}

// miranth likewise: its network run again from the trial's delay line and
// weights gives every point and shadow of the screen.
TEST(PosterProof, MiranthTrialPointsGiveTheScreen) {
  long long shadows_off = 0;
  for (const auto& [seed, picture] : std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 2}, {7, 1}, {11, 1}}) {
    const auto proof = prove<miranth::Miranth, miranth::MiranthSystem>(static_cast<std::uint16_t>(seed), picture, "\x1b");
    EXPECT_TRUE(proof.screen == proof.poster)
        << "seed " << seed << " picture " << picture << ": first difference at " << first_difference(proof.screen, proof.poster);
    shadows_off += proof.shadows_off;
  }
  EXPECT_GT(shadows_off, 0);
}

// A poster's canvas is the same, sample for sample, on any number of threads,
// and it draws something: the picture's points cover a good part of the frame.
template <class Program, class System>
void expect_same_on_any_threads(std::uint16_t seed, const char* key) {
  const auto captured = capture_picture<Program, System>(svc::earliest_clock_for_seed(seed), 1, key);
  ASSERT_TRUE(captured.system);
  const auto frame = svc::PosterFrame::fitted(400, 300, 3);
  const std::uint64_t marks = 10 * svc::kMarksPerChunk + 12345;  // 11 chunks, the last one short
  std::vector<std::vector<std::uint16_t>> pictures;
  for (const unsigned jobs : {1u, 3u, 8u}) {
    svc::PosterCanvas canvas(frame);
    draw_poster(*captured.system, canvas, marks, jobs);
    pictures.push_back(svc::poster_rgb(*captured.system, canvas, 16));
  }
  EXPECT_TRUE(pictures[0] == pictures[1]);
  EXPECT_TRUE(pictures[0] == pictures[2]);
  long long coloured = 0;
  const auto bg = svc::deep_colour(background_entry(*captured.system));
  for (std::size_t k = 0; k < pictures[0].size(); k += 3)
    coloured += pictures[0][k] != svc::deep_component(bg.red, 1, 16) || pictures[0][k + 1] != svc::deep_component(bg.green, 1, 16);
  EXPECT_GT(coloured, 400 * 300 / 20) << "seed " << seed;
}

TEST(PosterThreads, VortellSameOnAnyThreads) { expect_same_on_any_threads<vortell::Vortell, vortell::VortellSystem>(1, "x"); }
TEST(PosterThreads, MiranthSameOnAnyThreads) {
  expect_same_on_any_threads<miranth::Miranth, miranth::MiranthSystem>(2, "\x1b");
}

// A program of two trials, a picture and a reject, that then faults unless
// its stop key was pressed: enough to see which trial's system the capture
// keeps and what it says of a fault.
struct FaultingProgram {
  FaultingProgram(svc::Screen& screen, const svc::Clock&, svc::TrialObserver* observer)
      : screen(screen), observer(observer) {}
  void run() {
    for (const bool picture : {true, false}) {
      ++trial;
      observer->display_prepared();
      observer->trial_ended({picture, {}});
    }
    // The stop key is read only now: the fault comes first.
    svc::FaultPlace place("plot_point");
    if (screen.poll_key().empty()) svc::raise_fault(svc::kOverflow, "to_int16");
    throw svc::ProgramEnded();
  }
  svc::Screen& screen;
  svc::TrialObserver* observer;
  int trial = 0;
};
struct TrialOnly {
  int began = 0, ended = 0;
};
TrialOnly system_at_display(const FaultingProgram& program) { return {program.trial, 0}; }
void finish_system(TrialOnly& system, const FaultingProgram& program) { system.ended = program.trial; }

TEST(PosterCapture, KeepsThePicturesTrialOrTheFaultBeforeIt) {
  const svc::TimeOfDay clock{12, 0, 0, 0};
  const auto first = capture_picture<FaultingProgram, TrialOnly>(clock, 1, "x");
  ASSERT_TRUE(first.system);
  EXPECT_EQ(first.system->began, 1);
  EXPECT_EQ(first.system->ended, 1);
  EXPECT_EQ(first.trial, 1);
  // The run faults in its third trial, before a second picture.
  const auto second = capture_picture<FaultingProgram, TrialOnly>(clock, 2, "x");
  EXPECT_FALSE(second.system);
  EXPECT_EQ(second.trial, 3);
  EXPECT_EQ(second.fault, "Overflow");
  EXPECT_EQ(second.place, "plot_point");
}

// What a PNG says of itself: its shape and its text chunks.
struct PngHeader {
  png_uint_32 width = 0, height = 0;
  int depth = 0, colour_type = -1;
  std::map<std::string, std::string> text;
};

PngHeader read_header(const std::filesystem::path& path) {
  PngHeader header;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return header;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (!setjmp(png_jmpbuf(png))) {
    png_init_io(png, file);
    png_read_info(png, info);
    header.width = png_get_image_width(png, info);
    header.height = png_get_image_height(png, info);
    header.depth = png_get_bit_depth(png, info);
    header.colour_type = png_get_color_type(png, info);
    png_textp text = nullptr;
    const int count = png_get_text(png, info, &text, nullptr);
    for (int k = 0; k < count; ++k) header.text[text[k].key] = text[k].text;
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return header;
}

std::string bytes_of(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class PosterCommand : public testing::TemporaryDirectoryTest {};

// The file names what it shows and the command that makes it again, and that
// command, run again (on another number of threads), makes the same bytes.
TEST_F(PosterCommand, PngNamesItsPictureAndTheCommandThatMakesItAgain) {
  for (const char* depth : {"8", "16"}) {
    const auto first = dir() / "poster.png";
    ASSERT_EQ(run_poster_command({"miranth", "--seed", "3", "--picture", "2", "--size", "96x40", "--density", "3",
                                  "--jobs", "3", "--depth", depth, "--out", first.string()}),
              0);
    const PngHeader header = read_header(first);
    EXPECT_EQ(header.width, 96u);
    EXPECT_EQ(header.height, 40u);
    EXPECT_EQ(header.depth, std::stoi(depth));
    EXPECT_EQ(header.colour_type, PNG_COLOR_TYPE_RGB);
    EXPECT_EQ(header.text.at("program"), "miranth");
    EXPECT_EQ(header.text.at("seed"), "3");
    EXPECT_EQ(header.text.at("clock"), svc::format_time_of_day(svc::earliest_clock_for_seed(3)));
    EXPECT_EQ(header.text.at("picture"), "2");
    EXPECT_GE(std::stoll(header.text.at("trial")), 2);
    const std::string command = header.text.at("command");
    EXPECT_EQ(command, "attractor-gallery poster miranth --seed 3 --picture 2 --size 96x40 --density 3 --depth " +
                           std::string(depth) + " --out " + first.string());

    std::istringstream words(command);
    std::vector<std::string> args{std::istream_iterator<std::string>(words), {}};
    args.erase(args.begin(), args.begin() + 2);
    args.insert(args.end(), {"--jobs", "1"});
    const std::string made = bytes_of(first);
    std::filesystem::remove(first);
    ASSERT_EQ(run_poster_command(args), 0);
    EXPECT_TRUE(bytes_of(first) == made);
  }
}

// Bad input is one line that says what is wrong, before any run.
TEST(PosterOptionsTest, RefusesWhatCannotBeDrawn) {
  const svc::FixedClock now(svc::TimeOfDay{12, 0, 0, 0});
  const unsigned long long gigabyte = 1000000000;
  const std::map<std::string, std::vector<std::string>> cases = {
      {"--size needs WxH, two whole numbers from 1 to 1000000 such as 3840x2160, not '0x100'",
       {"vortell", "--seed", "1", "--size", "0x100", "--out", "p.png"}},
      {"--size needs WxH, two whole numbers from 1 to 1000000 such as 3840x2160, not '640'",
       {"vortell", "--seed", "1", "--size", "640", "--out", "p.png"}},
      {"a poster of 20000x20000 needs 9.6 GB of memory for its buffers; this machine has 1.0 GB",
       {"vortell", "--seed", "1", "--size", "20000x20000", "--out", "p.png"}},
      {"a poster needs --seed N or --clock C", {"miranth", "--out", "p.png"}},
      {"a poster needs --out FILE.png", {"miranth", "--seed", "4"}},
      {"--depth needs 8 or 16, not '12'", {"miranth", "--seed", "4", "--depth", "12", "--out", "p.png"}},
      {"--picture needs a whole number from 1 to 1099511627776, not '0'",
       {"vortell", "--seed", "1", "--picture", "0", "--out", "p.png"}},
  };
  for (const auto& [message, args] : cases) {
    const PosterOptions options = parse_poster_options(args, now, gigabyte);
    EXPECT_TRUE(options.exit_now);
    EXPECT_EQ(options.exit.status, 2);
    EXPECT_EQ(options.exit.error, "attractor-gallery poster: " + message + " (attractor-gallery poster --help)");
  }
  const PosterOptions fits = parse_poster_options({"vortell", "--seed", "1", "--size", "3840x2160", "--out", "p.png"}, now,
                                                  gigabyte);
  EXPECT_FALSE(fits.exit_now) << fits.exit.error;
}

// Each program's own density unless --density is given, and the command that
// makes the file again names it.
TEST(PosterOptionsTest, DensityIsTheProgramsOwnUnlessGiven) {
  const svc::FixedClock now(svc::TimeOfDay{12, 0, 0, 0});
  const struct {
    std::vector<std::string> args;
    long long density;
  } cases[] = {
      {{"vortell", "--seed", "1", "--out", "p.png"}, vortell::kDescription.poster_density},
      {{"miranth", "--seed", "1", "--out", "p.png"}, miranth::kDescription.poster_density},
      {{"miranth", "--seed", "1", "--density", "30", "--out", "p.png"}, 30},
  };
  EXPECT_NE(vortell::kDescription.poster_density, miranth::kDescription.poster_density);
  for (const auto& c : cases) {
    const PosterOptions options = parse_poster_options(c.args, now, 1ull << 40);
    ASSERT_FALSE(options.exit_now) << options.exit.error;
    EXPECT_EQ(options.density, c.density) << c.args[0];
    EXPECT_NE(options.command().find(" --density " + std::to_string(c.density) + " "), std::string::npos)
        << options.command();
  }
}

}  // namespace
}  // namespace gallery
