// The atlas renderer: a seed's catalogue lines, seeds on several threads, the
// progress line, and an atlas directory made, resumed and refused.
#include "gallery/atlas_render.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "frontend/seeds.h"
#include "gallery/atlas_reader.h"
#include "gallery/gallery_run.h"
#include "gallery/live_page.h"
#include "gallery/progress_bar.h"
#include "gallery/seed_runner.h"
#include "gallery/test/atlas_fixture.h"
#include "gallery/test/png_reader.h"
#include "gallery/test/temporary_directory.h"
#include "gallery/programs.h"

namespace gallery::testing {
namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class AtlasRender : public TemporaryDirectoryTest {
 protected:
  Options atlas(const std::string& program, long long first, long long last, long long pictures = 1) const {
    return atlas_options(program, first, last, pictures, dir() / "atlas");
  }
};

// A seed of an atlas names its pictures by seed; each catalogue line begins
// with the seed, its clock, the picture, the file and the trial, and a fault
// takes the place of the picture it did not reach.
TEST_F(AtlasRender, SeedLinesForPicturesAndAFault) {
  Options o = atlas("vortell", 42, 42, 3);
  o.seed = 42;
  o.clock = svc::earliest_clock_for_seed(42);
  const std::string clock = svc::format_time_of_day(o.clock);
  fs::create_directories(o.out_dir);
  svc::MemoryScreen screen;
  SeedRun seed_run;
  GalleryRun run(o, screen, "x", &seed_run);
  run.trial_ended(JsonObject().text("end", "escaped"), false);
  run.trial_ended(JsonObject().text("end", "limit").real("iteration", 61001), true);
  {
    svc::FaultPlace place("plot_point");
    run.fault(svc::Fault(svc::kOverflow, "to_int16"));
  }
  EXPECT_EQ(seed_run.catalogue,
            "{\"seed\": 42, \"clock\": \"" + clock +
                "\", \"picture\": 1, \"file\": \"vortell-seed-00042-picture-0001.png\", \"trial\": 2, "
                "\"end\": \"limit\", \"iteration\": 61001, \"screen_crc32\": \"7dc291ab\", \"palette_crc32\": \"ff44cf88\"}\n"
                "{\"seed\": 42, \"clock\": \"" + clock +
                "\", \"picture\": 2, \"file\": null, \"trial\": 3, \"fault\": \"Overflow\", \"place\": \"plot_point\"}\n");
  ASSERT_EQ(seed_run.pictures.size(), 1u);
  EXPECT_EQ(seed_run.pictures[0].trial, 2);
  ASSERT_TRUE(seed_run.fault);
  EXPECT_EQ(seed_run.fault->picture, 2);
  EXPECT_EQ(seed_run.fault->place, "plot_point");
  EXPECT_TRUE(fs::exists(fs::path(o.out_dir) / "vortell-seed-00042-picture-0001.png"));
}

TEST_F(AtlasRender, AFaultAfterTheLastPictureLosesNothing) {
  Options o = atlas("vortell", 7, 7, 1);
  o.out_dir.clear();
  svc::MemoryScreen screen;
  SeedRun seed_run;
  GalleryRun run(o, screen, "x", &seed_run);
  run.trial_ended(JsonObject().text("end", "limit"), true);
  run.fault(svc::Fault(svc::kOverflow, "to_int16"));
  EXPECT_FALSE(seed_run.fault);
  EXPECT_EQ(std::count(seed_run.catalogue.begin(), seed_run.catalogue.end(), '\n'), 1);
}

TEST(RunInParallel, EveryStepOnceAndTheFirstFailureRethrown) {
  for (unsigned jobs : {1u, 4u, 64u}) {
    std::vector<std::atomic<int>> runs(500);
    run_in_parallel(runs.size(), jobs, [&](std::size_t k) { return static_cast<long long>(++runs[k]); });
    EXPECT_TRUE(std::all_of(runs.begin(), runs.end(), [](const auto& r) { return r == 1; })) << jobs << " jobs";
  }
  // The steps after the failing one wait for it and then take a while, so
  // that a loaded machine cannot run them all before the failure is seen.
  std::atomic<int> after{0};
  std::atomic<bool> thrown{false};
  EXPECT_THROW(run_in_parallel(100000, 4,
                               [&](std::size_t k) -> long long {
                                 if (k == 10) {
                                   thrown = true;
                                   throw std::runtime_error("cannot write");
                                 }
                                 if (k > 10) {
                                   while (!thrown) std::this_thread::yield();
                                   std::this_thread::sleep_for(std::chrono::microseconds(200));
                                   ++after;
                                 }
                                 return 1;
                               }),
               std::runtime_error);
  EXPECT_LT(after, 99000);  // the others stopped taking steps
  run_in_parallel(0, 4, [](std::size_t) -> long long { throw std::logic_error("no steps to run"); });
}

TEST(ProgressLine, SeedsRateAndTimeLeft) {
  EXPECT_EQ(ProgressBar::line("vortell", 100, 10, 40, 80, 20.0),
            "vortell [############............] 50/100 seeds, 4.0 pictures/s, 25s left");
  EXPECT_EQ(ProgressBar::line("miranth", 65536, 0, 0, 0, 0.5), "miranth [........................] 0/65536 seeds");
  EXPECT_EQ(ProgressBar::line("miranth", 65536, 0, 1000, 1000, 100.0),
            "miranth [........................] 1000/65536 seeds, 10.0 pictures/s, 1h 47m left");
  EXPECT_EQ(ProgressBar::line("vortell", 8, 0, 8, 16, 2.0), "vortell [########################] 8/8 seeds, 8.0 pictures/s, 0s left");
}

// The directory of a complete atlas: the catalogue is each seed's run in seed
// order, atlas.json describes it, pictures are named by seed and scaled, and
// only the shard's seeds are there.
TEST_F(AtlasRender, ACompleteAtlasOfAShard) {
  Options o = atlas("vortell", 40, 46, 2);
  o.shard = SeedShard{1, 3};
  o.scale = 2;
  ASSERT_EQ(render_atlas(o), 0);
  const fs::path d(o.out_dir);
  std::string expected;
  for (std::uint16_t seed : {40, 43, 46}) expected += run_seed("vortell", seed, 2).catalogue;
  EXPECT_EQ(read_text(d / "catalogue.jsonl"), expected);
  EXPECT_EQ(read_text(d / "atlas.json"),
            "{\"program\": \"vortell\", \"pictures\": 2, \"scale\": 2, \"seeds\": \"40-46\", \"shard\": \"1/3\", \"description\": " + program_description_json("vortell") + "}\n");
  std::vector<std::string> pictures;
  for (const auto& entry : fs::directory_iterator(d))
    if (entry.path().extension() == ".png") pictures.push_back(entry.path().filename().string());
  std::sort(pictures.begin(), pictures.end());
  EXPECT_EQ(pictures, (std::vector<std::string>{
                          "vortell-seed-00040-picture-0001.png", "vortell-seed-00040-picture-0002.png",
                          "vortell-seed-00043-picture-0001.png", "vortell-seed-00043-picture-0002.png",
                          "vortell-seed-00046-picture-0001.png", "vortell-seed-00046-picture-0002.png"}));
  const PngImage picture = read_png((d / pictures.back()).string());
  EXPECT_EQ(picture.width, 640u);
  EXPECT_EQ(picture.height, 480u);
  EXPECT_TRUE(fs::exists(d / "index.html"));
  EXPECT_EQ(read_catalogue(d).size(), 6u);
}

// What a run finds done is not rendered again: the lines kept for a seed whose
// pictures are there, and the lines of an earlier complete catalogue. Lines
// that name a picture no longer there are rendered again.
TEST_F(AtlasRender, RendersOnlyWhatIsMissing) {
  const Options o = atlas("vortell", 0, 5);
  ASSERT_EQ(render_atlas(o), 0);
  const fs::path d(o.out_dir);
  const std::string whole = read_text(d / "catalogue.jsonl");

  // Stand-ins tell a line that was reused from one rendered again.
  const auto lines = read_catalogue(d);
  ASSERT_EQ(lines.size(), 6u);
  const auto stand_in = [](std::string line, const char* trial) {
    return line.replace(line.find("\"trial\": "), 9, std::string("\"trial\": ") + trial) + "\n";
  };
  std::string planted;
  for (const auto& entry : lines) planted += entry.seed == 1 || entry.seed == 4 ? stand_in(entry.line, "999") : entry.line + "\n";
  std::ofstream(d / "catalogue.jsonl", std::ios::binary) << planted << std::flush;
  fs::remove(d / "vortell-seed-00004-picture-0001.png");
  // Seed 2's kept lines, as a run that was stopped leaves them.
  const std::string kept = stand_in(lines[2].line, "777");
  std::ofstream(d / ".seeds" / "00002.jsonl", std::ios::binary) << kept << std::flush;

  ASSERT_EQ(render_atlas(o), 0);
  const std::string again = read_text(d / "catalogue.jsonl");
  EXPECT_NE(again.find(stand_in(lines[1].line, "999")), std::string::npos) << "seed 1 was rendered again:\n" << again;
  EXPECT_NE(again.find(kept), std::string::npos) << "seed 2's kept lines were not used:\n" << again;
  EXPECT_NE(again.find(lines[4].line + "\n"), std::string::npos) << "seed 4 was not rendered again:\n" << again;
  EXPECT_TRUE(fs::exists(d / "vortell-seed-00004-picture-0001.png"));
  EXPECT_FALSE(fs::exists(d / ".seeds" / "00002.jsonl"));

  // With the stand-ins gone, the catalogue is the uninterrupted run's again.
  fs::remove(d / "catalogue.jsonl");
  ASSERT_EQ(render_atlas(o), 0);
  EXPECT_EQ(read_text(d / "catalogue.jsonl"), whole);
}

// What a resumed run keeps it first checks: a picture's PNG against its
// line's digests, the line against its seed. Each seed whose picture or line
// was damaged, and each seed that atlas.json claims but the catalogue lacks,
// is rendered again, and the run says how many; the rest stay as they are.
TEST_F(AtlasRender, AResumedRunRepairsWhatDoesNotCheck) {
  const Options o = atlas("vortell", 0, 9);
  ASSERT_EQ(render_atlas(o), 0);
  const fs::path d(o.out_dir);
  const std::string whole = read_text(d / "catalogue.jsonl");
  const auto lines = read_catalogue(d);
  const auto png = [&](long long seed) { return d / seed_picture_name("vortell", seed, 1); };
  const auto with = [&](long long seed, const std::string& from, const std::string& to) {
    std::string line = lines[seed].line;
    return line.replace(line.find(from), from.size(), to) + "\n";
  };
  const std::string picture_0 = read_text(png(0));

  // Seed 1 and 2: an empty and a truncated PNG. Seed 3: a garbled byte.
  std::ofstream(png(1), std::ios::binary | std::ios::trunc).flush();
  const std::string picture_2 = read_text(png(2));
  std::ofstream(png(2), std::ios::binary) << picture_2.substr(0, picture_2.size() / 2) << std::flush;
  std::string picture_3 = read_text(png(3));
  picture_3[picture_3.size() / 2] ^= 0x40;
  std::ofstream(png(3), std::ios::binary) << picture_3 << std::flush;
  // Seed 4: a line with another CRC; seed 5: another seed's file; seed 7's
  // line unreadable; seeds 8 and 9 lacking, though atlas.json claims them.
  // Seed 6 kept with seed 0's lines (its catalogue line is sound), and seed 0
  // kept as it was.
  std::string catalogue;
  for (const auto& entry : lines) {
    if (entry.seed == 4) catalogue += with(4, lines[4].screen_crc32, lines[0].screen_crc32);
    else if (entry.seed == 5) catalogue += with(5, lines[5].file, lines[0].file);
    else if (entry.seed == 7) catalogue += "{\"seed\": 7, \"clock\n";
    else if (entry.seed < 8) catalogue += entry.line + "\n";
  }
  std::ofstream(d / "catalogue.jsonl", std::ios::binary) << catalogue << std::flush;
  std::ofstream(d / ".seeds" / "00006.jsonl", std::ios::binary) << lines[0].line << "\n" << std::flush;
  std::ofstream(d / ".seeds" / "00000.jsonl", std::ios::binary) << lines[0].line << "\n" << std::flush;
  const auto untouched = fs::last_write_time(png(0));

  ::testing::internal::CaptureStderr();
  ASSERT_EQ(render_atlas(o), 0);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("attractor-gallery: repaired 8 of 10 seeds whose pictures or catalogue lines did not check "
                      "(rendered again): 1-5, 7-9\n"),
            std::string::npos)
      << said;
  EXPECT_EQ(read_text(d / "catalogue.jsonl"), whole);
  EXPECT_EQ(read_text(png(0)), picture_0);
  EXPECT_EQ(fs::last_write_time(png(0)), untouched);  // seed 0 checked, kept, not rendered again
  EXPECT_EQ(read_text(png(2)), picture_2);

  // Whole again: nothing more to repair, and nothing said of it.
  ::testing::internal::CaptureStderr();
  ASSERT_EQ(render_atlas(o), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr().find("repaired"), std::string::npos);
}

AtlasInfo seeds(long long first, long long last, std::optional<SeedShard> shard = std::nullopt) {
  AtlasInfo info;
  info.program = "vortell";
  info.first_seed = first;
  info.last_seed = last;
  info.shard = shard;
  return info;
}

// The atlas a run leaves holds the seeds it held and those asked for, as one
// range (and shard) that holds exactly these; where there is none, it is refused.
TEST(GrownAtlas, ExactlyTheSeedsHeldAndAsked) {
  struct Case {
    AtlasInfo held, asked;
    long long first, last;
    std::optional<SeedShard> shard;
  };
  const SeedShard even{0, 2}, odd{1, 2};
  const Case cases[] = {
      {seeds(0, 199), seeds(0, 9), 0, 199, std::nullopt},       // a smaller range keeps all
      {seeds(0, 9), seeds(0, 199), 0, 199, std::nullopt},       // a larger one grows it
      {seeds(0, 9), seeds(10, 19), 0, 19, std::nullopt},        // next to it
      {seeds(5, 9), seeds(0, 6), 0, 9, std::nullopt},           // overlapping below
      {seeds(0, 20, even), seeds(10, 40, even), 0, 40, even},   // one shard, two ranges
      {seeds(0, 20, even), seeds(22, 30, even), 0, 30, even},   // no seed of the shard between
      {seeds(0, 20, even), seeds(0, 20, odd), 0, 20, std::nullopt},  // two shards make all seeds
      {seeds(0, 20, even), seeds(0, 20), 0, 20, std::nullopt},  // all seeds over a shard
      {seeds(0, 20), seeds(4, 8, odd), 0, 20, std::nullopt},    // a shard within all seeds
  };
  for (const Case& c : cases) {
    const AtlasInfo grown = grown_atlas(c.held, c.asked, "dir");
    EXPECT_EQ(grown.first_seed, c.first) << c.held.first_seed << " " << c.asked.first_seed;
    EXPECT_EQ(grown.last_seed, c.last) << c.held.first_seed << " " << c.asked.first_seed;
    EXPECT_EQ(grown.shard, c.shard) << c.held.first_seed << " " << c.asked.first_seed;
  }
  struct Refused {
    AtlasInfo held, asked;
    const char* says;
  };
  const Refused refused[] = {
      {seeds(0, 19), seeds(30, 39), "dir holds the atlas of seeds 0-19, and seeds 30-39 do not make one atlas with it "
                                    "(seed 20 would be missing); give seeds that join them, or another --out"},
      {seeds(0, 19), seeds(15, 25, even), "seeds 15-25 of shard 0/2 do not make one atlas with it (seed 21 would"},
      {seeds(0, 20, even), seeds(0, 40, odd), "holds the atlas of seeds 0-20 of shard 0/2, and seeds 0-40 of shard "
                                              "1/2 do not make one atlas with it (seed 22 would be missing)"},
      {seeds(7, 7), seeds(9, 9), "holds the atlas of seeds 7, and seeds 9 do not make one atlas with it (seed 8"},
  };
  for (const Refused& r : refused) {
    try {
      grown_atlas(r.held, r.asked, "dir");
      ADD_FAILURE() << "not refused: " << r.says;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(r.says), std::string::npos) << error.what();
    }
  }
}

// Rendering a smaller range into an atlas leaves it whole; a range that would
// not join it is refused before anything changes; a finished atlas names its
// first page on standard error, in one line, after a line saying what would
// put the live page there when it found none to copy in.
TEST_F(AtlasRender, AnAtlasOnlyGrows) {
  const fs::path d = dir() / "atlas";
  ::testing::internal::CaptureStderr();
  ASSERT_EQ(render_atlas(atlas("vortell", 0, 9)), 0);
  const std::string no_page = holds_live_page(d / kLivePageDir) ? "" : "attractor-gallery: " + no_live_page_note(d) + "\n";
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            no_page + "attractor-gallery: the atlas of vortell seeds 0-9: " + (d / "index.html").string() + "\n");
  const std::string whole = read_text(d / "catalogue.jsonl");
  const std::string pages = read_text(d / "index.html");

  ::testing::internal::CaptureStderr();
  ASSERT_EQ(render_atlas(atlas("vortell", 2, 4)), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            no_page + "attractor-gallery: the atlas of vortell seeds 0-9 (all it held kept): " + (d / "index.html").string() + "\n");
  EXPECT_EQ(read_text(d / "catalogue.jsonl"), whole);
  EXPECT_EQ(read_text(d / "index.html"), pages);
  EXPECT_NE(read_text(d / "atlas.json").find("\"seeds\": \"0-9\""), std::string::npos);

  EXPECT_THROW(render_atlas(atlas("vortell", 20, 22)), std::runtime_error);
  EXPECT_EQ(read_text(d / "catalogue.jsonl"), whole);
  EXPECT_FALSE(fs::exists(d / "vortell-seed-00020-picture-0001.png"));

  ::testing::internal::CaptureStderr();
  ASSERT_EQ(render_atlas(atlas("vortell", 8, 12)), 0);
  ::testing::internal::GetCapturedStderr();
  std::string grown = whole;
  for (std::uint16_t seed : {10, 11, 12}) grown += run_seed("vortell", seed, 1).catalogue;
  EXPECT_EQ(read_text(d / "catalogue.jsonl"), grown);
  EXPECT_EQ(read_atlas_info(d).last_seed, 12);
}

TEST_F(AtlasRender, ADirectoryOfAnotherAtlasOrNoneIsRefused) {
  ASSERT_EQ(render_atlas(atlas("vortell", 3, 3)), 0);
  for (const Options& other : {atlas("miranth", 3, 3), atlas("vortell", 3, 3, 2)}) {
    try {
      render_atlas(other);
      ADD_FAILURE() << "rendered " << other.program << " into a vortell atlas";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find("holds the pictures of another atlas"), std::string::npos) << error.what();
    }
  }
  Options scaled = atlas("vortell", 3, 3);
  scaled.scale = 1;
  EXPECT_THROW(render_atlas(scaled), std::runtime_error);
  // Another range of the same kind is welcome.
  EXPECT_EQ(render_atlas(atlas("vortell", 2, 4)), 0);
  EXPECT_EQ(read_catalogue(dir() / "atlas").size(), 3u);
  // A directory that a join made (no settings of its own): its atlas.json tells.
  fs::remove_all(dir() / "atlas" / ".seeds");
  EXPECT_THROW(render_atlas(atlas("miranth", 3, 3)), std::runtime_error);
  EXPECT_EQ(render_atlas(atlas("vortell", 2, 3)), 0);

  Options nowhere = atlas("vortell", 0, 1);
  std::ofstream(dir() / "file") << "not a directory";
  nowhere.out_dir = (dir() / "file" / "atlas").string();
  EXPECT_THROW(render_atlas(nowhere), std::runtime_error);
}

}  // namespace
}  // namespace gallery::testing
