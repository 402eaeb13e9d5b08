// An atlas's posters: each first picture's poster is the poster command's, its
// line names it, a resumed run checks it as it checks a PNG, shards join with
// their posters, and the pages link them.
#include "gallery/atlas_posters.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "frontend/seeds.h"
#include "gallery/atlas_join.h"
#include "gallery/atlas_render.h"
#include "gallery/gallery_run.h"
#include "gallery/poster_render.h"
#include "gallery/test/atlas_fixture.h"
#include "miranth/miranth.h"
#include "miranth/miranth_description.h"
#include "miranth/poster_system.h"
#include "vortell/poster_system.h"
#include "vortell/vortell.h"
#include "vortell/vortell_description.h"

namespace gallery::testing {
namespace {

namespace fs = std::filesystem;

constexpr PosterSize kSize{96, 64};

class AtlasPosters : public AtlasTest {
 protected:
  Options atlas(const std::string& program, long long first, long long last, const std::string& name = "atlas",
                long long pictures = 1) const {
    Options o = atlas_options(program, first, last, pictures, dir() / name);
    o.poster_size = kSize;
    return o;
  }
  fs::path poster(const Options& o, long long seed) const {
    return fs::path(o.out_dir) / poster_file_of(seed_picture_name(o.program, seed, 1));
  }
  // The poster command's poster of the seed's first picture, written to `path`.
  template <class Program, class System>
  void command_poster(const std::string& program, long long seed, const fs::path& path, std::string key) {
    const PosterOptions options = atlas_poster_options(program, seed, kSize);
    const auto captured = capture_picture<Program, System>(options.clock, 1, key);
    ASSERT_TRUE(captured.system);
    write_poster(*captured.system, options, captured.trial, path.string());
  }
};

// Each seed's first picture has the poster that the poster command draws of
// it, byte for byte (its text chunks too), and only the first picture's line
// names a poster, with the CRC-32 of its pixels.
TEST_F(AtlasPosters, EachFirstPictureHasThePosterCommandsPoster) {
  const Options v = atlas("vortell", 4, 6, "vortell", 2), m = atlas("miranth", 9, 10, "miranth");
  for (const Options& o : {v, m}) ASSERT_EQ(render_atlas(o), 0);
  for (long long seed : {4, 5, 6}) {
    command_poster<vortell::Vortell, vortell::VortellSystem>("vortell", seed, dir() / "command.png",
                                                             std::string(vortell::kDescription.end_key));
    EXPECT_EQ(read_file(poster(v, seed)), read_file(dir() / "command.png")) << "vortell seed " << seed;
  }
  for (long long seed : {9, 10}) {
    command_poster<miranth::Miranth, miranth::MiranthSystem>("miranth", seed, dir() / "command.png",
                                                             std::string(miranth::kDescription.end_key));
    EXPECT_EQ(read_file(poster(m, seed)), read_file(dir() / "command.png")) << "miranth seed " << seed;
  }
  const auto lines = read_catalogue(v.out_dir);
  ASSERT_EQ(lines.size(), 6u);
  for (const CatalogueEntry& entry : lines) {
    if (entry.picture == 1) {
      EXPECT_EQ(entry.poster, "posters/" + entry.file);
      EXPECT_TRUE(poster_vouched_for(v.out_dir, "vortell", entry, kSize)) << entry.line;
      EXPECT_FALSE(poster_vouched_for(v.out_dir, "vortell", entry, PosterSize{64, 96})) << entry.line;
    } else {
      EXPECT_EQ(entry.poster, "") << entry.line;
      EXPECT_EQ(entry.line.find("poster"), std::string::npos) << entry.line;
    }
  }
  EXPECT_EQ(read_atlas_info(v.out_dir).poster_size, kSize);
  EXPECT_NE(read_file(fs::path(v.out_dir) / "atlas.json").find("\"poster_size\": \"96x64\""), std::string::npos);
}

// The first picture's line names the poster written as its trial ended; a
// later picture's and a fault's name none.
TEST_F(AtlasPosters, OnlyTheFirstPicturesLineNamesThePoster) {
  Options o = atlas("vortell", 42, 42, "atlas", 3);
  o.seed = 42;
  o.clock = svc::earliest_clock_for_seed(42);
  fs::create_directories(o.out_dir);
  svc::MemoryScreen screen;
  SeedRun seed_run;
  GalleryRun run(o, screen, "x", &seed_run);
  seed_run.poster_crc32 = "0badf00d";
  run.trial_ended(JsonObject().text("end", "limit"), true);
  run.trial_ended(JsonObject().text("end", "limit"), true);
  run.fault(svc::Fault(svc::kOverflow, "to_int16"));
  const auto lines = read_catalogue_lines([&] {
    write_file(dir() / "lines", seed_run.catalogue);
    return dir() / "lines";
  }());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].poster, "posters/vortell-seed-00042-picture-0001.png");
  EXPECT_EQ(lines[0].poster_crc32, "0badf00d");
  EXPECT_EQ(lines[0].trial, 1);
  EXPECT_EQ(lines[1].line.find("poster"), std::string::npos);
  EXPECT_TRUE(lines[2].is_fault());
  EXPECT_EQ(lines[2].line.find("poster"), std::string::npos);
}

// What a resumed run keeps it checks: a poster that is missing, truncated,
// garbled, another seed's, of pixels its line does not name, or with other
// text is drawn again with its seed; the others stay as they were.
TEST_F(AtlasPosters, AResumedRunRepairsWhatDoesNotCheck) {
  const Options o = atlas("vortell", 0, 7);
  ASSERT_EQ(render_atlas(o), 0);
  const std::string whole = read_file(fs::path(o.out_dir) / "catalogue.jsonl");
  const std::string poster_1 = read_file(poster(o, 1));
  fs::remove(poster(o, 1));
  write_file(poster(o, 2), read_file(poster(o, 2)).substr(0, 300));
  std::string garbled = read_file(poster(o, 3));
  garbled[garbled.size() / 2] ^= 0x10;
  write_file(poster(o, 3), garbled);
  fs::copy_file(poster(o, 0), poster(o, 4), fs::copy_options::overwrite_existing);
  // Seed 5: its line with another poster's CRC-32; seed 6: its pixels with
  // the text of another poster.
  const auto lines = read_catalogue(o.out_dir);
  std::string catalogue;
  for (const CatalogueEntry& entry : lines) {
    std::string line = entry.line;
    if (entry.seed == 5) line.replace(line.find(entry.poster_crc32), 8, lines[0].poster_crc32);
    catalogue += line + "\n";
  }
  write_file(fs::path(o.out_dir) / "catalogue.jsonl", catalogue);
  {
    // The same pixels, written again with the text of a poster of another density.
    PosterOptions other = atlas_poster_options("vortell", 6, kSize);
    other.density = 23;
    const auto captured = capture_picture<vortell::Vortell, vortell::VortellSystem>(
        other.clock, 1, std::string(vortell::kDescription.end_key));
    ASSERT_TRUE(captured.system);
    const RgbPicture drawn = write_poster(*captured.system, atlas_poster_options("vortell", 6, kSize), captured.trial,
                                          (dir() / "six.png").string());
    ASSERT_EQ(read_file(dir() / "six.png"), read_file(poster(o, 6)));
    write_rgb_png(poster(o, 6).string(), drawn, other.text_chunks(captured.trial));
  }
  const auto untouched = fs::last_write_time(poster(o, 7));

  ::testing::internal::CaptureStderr();
  ASSERT_EQ(render_atlas(o), 0);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("repaired 6 of 8 seeds whose pictures or catalogue lines did not check (rendered again): 1-6\n"),
            std::string::npos)
      << said;
  EXPECT_EQ(read_file(fs::path(o.out_dir) / "catalogue.jsonl"), whole);
  EXPECT_EQ(read_file(poster(o, 1)), poster_1);
  EXPECT_EQ(fs::last_write_time(poster(o, 7)), untouched);
  ::testing::internal::CaptureStderr();
  ASSERT_EQ(render_atlas(o), 0);
  EXPECT_EQ(::testing::internal::GetCapturedStderr().find("repaired"), std::string::npos);
}

// The poster size is part of what an atlas is: another size, or none, is
// refused, and so is a size into an atlas without posters.
TEST_F(AtlasPosters, AnotherSizeOrNoneIsRefused) {
  const Options o = atlas("vortell", 3, 3);
  Options none = atlas("vortell", 3, 3, "plain");
  none.poster_size.reset();
  ASSERT_EQ(render_atlas(o), 0);
  ASSERT_EQ(render_atlas(none), 0);
  Options other = o;
  other.poster_size = PosterSize{64, 96};
  Options posters_into_plain = none;
  posters_into_plain.poster_size = kSize;
  Options plain_into_posters = o;
  plain_into_posters.poster_size.reset();
  const struct {
    Options options;
    std::string says;
  } cases[] = {
      {other, "holds the pictures of another atlas (vortell, 1 picture a seed, 320 x 200, posters 96x64), not vortell, "
              "1 picture a seed, 320 x 200, posters 64x96; give another --out, or the same program, --pictures, "
              "--scale and --poster-size"},
      {plain_into_posters, "(vortell, 1 picture a seed, 320 x 200, posters 96x64), not vortell, 1 picture a seed, "
                           "320 x 200; give another --out, or the same program, --pictures, --scale and --poster-size"},
      {posters_into_plain, "(vortell, 1 picture a seed, 320 x 200), not vortell, 1 picture a seed, 320 x 200, "
                           "posters 96x64; give another --out, or the same program, --pictures, --scale and "
                           "--poster-size"},
  };
  for (const auto& c : cases) {
    try {
      render_atlas(c.options);
      ADD_FAILURE() << "rendered: " << c.says;
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(c.says), std::string::npos) << error.what();
    }
  }
  // A joined directory (no settings of its own) is known by its atlas.json.
  fs::remove_all(fs::path(o.out_dir) / ".seeds");
  EXPECT_THROW(render_atlas(other), std::runtime_error);
  EXPECT_EQ(render_atlas(o), 0);
}

// Shards with posters join into what a single run writes, posters and all;
// a shard that lacks a poster, or has posters of another size, is refused.
TEST_F(AtlasPosters, ShardsJoinWithTheirPosters) {
  std::vector<fs::path> shards;
  for (long long k = 0; k < 3; ++k) {
    Options shard = atlas("vortell", 0, 8, "shard-" + std::to_string(k));
    shard.shard = SeedShard{k, 3};
    ASSERT_EQ(render_atlas(shard), 0);
    shards.push_back(shard.out_dir);
  }
  const Options single = atlas("vortell", 0, 8, "single");
  ASSERT_EQ(render_atlas(single), 0);
  join_shards(shards, dir() / "joined");
  for (const fs::path& name : {fs::path("catalogue.jsonl"), fs::path("atlas.json"), fs::path("index.html"),
                               fs::path("explore-index.js")})
    EXPECT_EQ(read_file(dir() / "joined" / name), read_file(fs::path(single.out_dir) / name)) << name;
  for (long long seed = 0; seed <= 8; ++seed)
    EXPECT_EQ(read_file(dir() / "joined" / poster_file_of(seed_picture_name("vortell", seed, 1))),
              read_file(poster(single, seed)))
        << seed;

  const fs::path lost = fs::path(shards[1]) / poster_file_of(seed_picture_name("vortell", 4, 1));
  fs::rename(lost, dir() / "lost.png");
  EXPECT_THROW(
      {
        try {
          join_shards(shards, dir() / "refused");
        } catch (const std::runtime_error& error) {
          EXPECT_NE(std::string(error.what()).find(lost.string() + " is missing (the poster of seed 4 picture 1"),
                    std::string::npos)
              << error.what();
          throw;
        }
      },
      std::runtime_error);
  fs::rename(dir() / "lost.png", lost);

  Options other = atlas("vortell", 0, 8, "other-size");
  other.shard = SeedShard{1, 3};
  other.poster_size = PosterSize{64, 96};
  ASSERT_EQ(render_atlas(other), 0);
  try {
    join_shards({shards[0], other.out_dir, shards[2]}, dir() / "refused");
    ADD_FAILURE() << "joined shards of two poster sizes";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("has posters of 64x96, but " + shards[0].string() + " posters of 96x64"),
              std::string::npos)
        << error.what();
  }
}

// The pages link each picture's poster, and the explorer knows their size.
TEST_F(AtlasPosters, PagesAndExplorerLinkThePosters) {
  const Options o = atlas("miranth", 20, 21);
  ASSERT_EQ(render_atlas(o), 0);
  const std::string index = read_file(fs::path(o.out_dir) / "index.html");
  for (long long seed : {20, 21})
    EXPECT_NE(index.find("<a class=\"poster\" href=\"posters/" + seed_picture_name("miranth", seed, 1) +
                         "\">poster 96 \u00d7 64</a>"),
              std::string::npos)
        << index;
  EXPECT_NE(index.find("and a poster of 96 \u00d7 64 of each first picture"), std::string::npos);
  EXPECT_NE(read_file(fs::path(o.out_dir) / "explore-index.js").find("\"poster_size\": \"96x64\""), std::string::npos);
  EXPECT_NE(read_file(fs::path(o.out_dir) / "explore-seeds-00000.js").find("\"poster\": \"posters/"),
            std::string::npos);

  Options plain = atlas("miranth", 20, 21, "plain");
  plain.poster_size.reset();
  ASSERT_EQ(render_atlas(plain), 0);
  EXPECT_EQ(read_file(fs::path(plain.out_dir) / "index.html").find("poster"), std::string::npos);
  EXPECT_NE(read_file(fs::path(plain.out_dir) / "explore-index.js").find("\"poster_size\": null"), std::string::npos);
  EXPECT_FALSE(fs::exists(fs::path(plain.out_dir) / kPosterDir));
}

// A line's poster is a file in the atlas's posters/, nowhere else.
TEST(AtlasPosterLines, APosterOutsidePostersIsRefused) {
  const std::string start = "{\"seed\": 1, \"clock\": \"00:07:16.03\", \"picture\": 1, \"file\": \"a.png\", \"trial\": 2, ";
  for (const std::string poster : {"a.png", "posters/../a.png", "posters/", "posters/x/a.png", "../posters/a.png"})
    EXPECT_THROW(parse_catalogue_line(start + "\"poster\": \"" + poster + "\", \"poster_crc32\": \"00000000\"}", "l"),
                 std::runtime_error)
        << poster;
  EXPECT_THROW(parse_catalogue_line(start + "\"poster\": \"posters/a.png\"}", "l"), std::runtime_error);
  EXPECT_EQ(parse_catalogue_line(start + "\"poster\": \"posters/a.png\", \"poster_crc32\": \"00000000\"}", "l").poster,
            "posters/a.png");
}

}  // namespace
}  // namespace gallery::testing
