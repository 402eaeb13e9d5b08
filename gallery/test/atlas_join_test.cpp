// Joining shard directories: the result equals a single run's directory, and
// shards that do not make one atlas are refused with the reason.
#include "gallery/atlas_join.h"

#include <sys/stat.h>

#include <algorithm>

#include "gallery/atlas_pages.h"
#include "gallery/live_page.h"
#include "gallery/test/atlas_fixture.h"
#include "gallery/programs.h"

namespace gallery::testing {
namespace {

namespace fs = std::filesystem;

// The joining cases build one atlas twice, whole as `single` and cut into shards, then join the
// shards and compare the two directories file by file. The fixture gives every picture file a text
// naming its seed and picture, so a picture put under the wrong name shows in the comparison. The
// refusal cases spoil the shards in a known way, look for the reason in the exception's text and
// check that no output directory was made. The index command is then run on shards for its exit
// status and messages.
class AtlasJoin : public AtlasTest {
 protected:
  // Shards K/count of `whole`, each in its own directory.
  std::vector<fs::path> make_shards(const AtlasInfo& whole, long long count, const std::string& prefix = "shard-") {
    std::vector<fs::path> dirs;
    for (long long k = 0; k < count; ++k) {
      AtlasInfo part = whole;
      part.shard = SeedShard{k, count};
      dirs.push_back(make_atlas(prefix + std::to_string(k), part));
      // Shards get pages of their own, so a join into one of them has to replace pages that tell
      // of the shard alone.
      write_atlas_pages(dirs.back());
    }
    return dirs;
  }

  // DIR's atlas files equal those of `single`, byte for byte, and it holds
  // the same pictures.
  void expect_same_atlas(const fs::path& joined, const fs::path& single) {
    for (const char* name : {"catalogue.jsonl", "atlas.json"}) EXPECT_EQ(read_file(joined / name), read_file(single / name)) << name;
    // Goes by the names in `single`: a further file in `joined` is not reported here, apart from a
    // temporary below.
    for (const auto& name : names_in(single)) {
      // A failed ASSERT leaves this helper only; the calling test goes on.
      ASSERT_TRUE(fs::exists(joined / name)) << name;
      EXPECT_EQ(read_file(joined / name), read_file(single / name)) << name;
    }
    for (const auto& name : names_in(joined)) EXPECT_FALSE(name.ends_with(".tmp")) << "temporary file left: " << name;
  }

  // The join fails with a message holding `words`, and writes nothing.
  void expect_refused(const std::vector<fs::path>& shards, const std::string& words) {
    const fs::path out = dir() / "refused";
    try {
      join_shards(shards, out);
      ADD_FAILURE() << "joined, expected: " << words;
    } catch (const std::runtime_error& error) {
      // Only a std::runtime_error counts as a refusal; an exception of another type escapes and
      // fails the test.
      EXPECT_NE(std::string(error.what()).find(words), std::string::npos) << error.what();
    }
    // Every call in a test uses the same `out`, so one join that wrongly succeeds makes the later
    // checks fail too.
    EXPECT_FALSE(fs::exists(out));
  }
};

TEST_F(AtlasJoin, ShardsJoinIntoWhatASingleRunWrites) {
  const AtlasInfo whole = atlas_info("vortell", 0, 23, 2);
  const fs::path single = make_atlas("single", whole);
  write_atlas_pages(single);
  const auto shards = make_shards(whole, 3);
  // Given in any order.
  join_shards({shards[2], shards[0], shards[1]}, dir() / "joined");
  // Shard k held the seeds with s mod 3 = k, so the catalogue's lines must have been interleaved
  // again to match.
  expect_same_atlas(dir() / "joined", single);
  EXPECT_EQ(read_file(dir() / "joined" / "atlas.json"),
            "{\"program\": \"vortell\", \"pictures\": 2, \"scale\": null, \"seeds\": \"0-23\", \"shard\": null, \"description\": " + program_description_json("vortell") + "}\n");

  // The pictures are the shards' own files, linked rather than copied.
  struct stat a {}, b {};
  // Seed 4 is in shards[1], as 4 mod 3 = 1.
  const std::string file = picture_file("vortell", 4, 2);
  ASSERT_EQ(stat((shards[1] / file).c_str(), &a), 0);
  ASSERT_EQ(stat((dir() / "joined" / file).c_str(), &b), 0);
  // Equal inode numbers mean one file under two names; they can be compared because both
  // directories lie under dir().
  EXPECT_EQ(a.st_ino, b.st_ino);

  // Joining again changes nothing.
  join_shards(shards, dir() / "joined");
  expect_same_atlas(dir() / "joined", single);
}

TEST_F(AtlasJoin, CopiesThePicturesWhereItCannotLinkThem) {
  const fs::path elsewhere = fs::path("/dev/shm") / ("atlas-join-test-" + std::to_string(::getpid()));
  struct stat here {}, there {};
  // A hard link cannot cross file systems, so differing devices are what forces the copy; on a
  // single device this would test linking again.
  if (stat(dir().c_str(), &here) != 0 || stat("/dev/shm", &there) != 0 || here.st_dev == there.st_dev)
    GTEST_SKIP() << "no second file system at /dev/shm to copy to";
  const AtlasInfo whole = atlas_info("vortell", 0, 9);
  const fs::path single = make_atlas("single", whole);
  write_atlas_pages(single);
  const auto shards = make_shards(whole, 2);
  // A directory left by an earlier process with the same id would mix its files into the result.
  fs::remove_all(elsewhere);
  join_shards(shards, elsewhere);
  expect_same_atlas(elsewhere, single);
  // This directory is outside dir(), so the test removes it itself.
  fs::remove_all(elsewhere);
}

TEST_F(AtlasJoin, IntoOneOfTheShards) {
  // The range starts at 5 to show that shards go by seed mod 4 and not by position: shard 1/4
  // begins at seed 5, shard 0/4 at seed 8.
  const AtlasInfo whole = atlas_info("miranth", 5, 40, 1, std::nullopt, 2);
  const fs::path single = make_atlas("single", whole);
  write_atlas_pages(single);
  const auto shards = make_shards(whole, 4);
  // shards[3] is read and written by the same join: its catalogue, atlas.json and pages must end
  // up as the whole atlas's.
  join_shards(shards, shards[3]);
  expect_same_atlas(shards[3], single);
}

TEST_F(AtlasJoin, AtlasesOfNeighbouringRangesJoinToTheirSpan) {
  const fs::path single = make_atlas("single", atlas_info("vortell", 100, 299));
  write_atlas_pages(single);
  const auto low = make_atlas("low", atlas_info("vortell", 100, 149));
  // The prefix only names the directories; these are shards 0/2 and 1/2 of 150-299, joined with a
  // `low` that has no shard.
  const auto high = make_shards(atlas_info("vortell", 150, 299), 2, "high-");
  join_shards({high[1], low, high[0]}, dir() / "joined");
  expect_same_atlas(dir() / "joined", single);
}

TEST_F(AtlasJoin, SeedsEndedByAFaultAreComplete) {
  const AtlasInfo whole = atlas_info("miranth", 0, 9, 3);
  // Seed 3 ends before picture 2 and so has one picture, seed 6 before picture 3 and so has two.
  const std::map<long long, long long> faults{{3, 2}, {6, 3}};
  const fs::path single = make_atlas("single", whole, faults);
  write_atlas_pages(single);
  std::vector<fs::path> shards;
  for (long long k = 0; k < 2; ++k) {
    AtlasInfo part = whole;
    part.shard = SeedShard{k, 2};
    // Both shards get the whole map, since make_atlas skips seeds that are not the shard's: seed 3
    // falls to shard 1/2, seed 6 to shard 0/2.
    shards.push_back(make_atlas("shard-" + std::to_string(k), part, faults));
  }
  join_shards(shards, dir() / "joined");
  expect_same_atlas(dir() / "joined", single);
  EXPECT_NE(read_file(dir() / "joined" / "index.html").find("No picture 2: the run ended on a fault"), std::string::npos);

  // The fault's line is what completes its seed, and nothing may follow it.
  const fs::path catalogue = shards[1] / "catalogue.jsonl";
  const std::string lines = read_file(catalogue);
  const std::string fault = fault_line(3, 2) + "\n";
  // Stops here if the line is absent, because erase would throw std::out_of_range for npos.
  ASSERT_NE(lines.find(fault), std::string::npos);
  std::string without = lines;
  without.erase(without.find(fault), fault.size());
  write_file(catalogue, without);
  expect_refused(shards, catalogue.string() + " lacks seed 3 picture 2: the shard is not complete");
  write_file(catalogue, lines + catalogue_line("miranth", 3, 3) + "\n");
  // The picture file exists as well, so that a missing file cannot be the reason for the refusal.
  write_file(shards[1] / picture_file("miranth", 3, 3), "picture");
  expect_refused(shards, catalogue.string() + " has seed 3 picture 3 after the fault that ended its run at picture 2");
}

TEST_F(AtlasJoin, RefusesShardsOfDifferentAtlases) {
  const AtlasInfo whole = atlas_info("vortell", 0, 11);
  const auto shards = make_shards(whole, 2);
  // Each `other` differs from the fitting shard 1/2 in one respect: the program, the scale, then
  // the pictures a seed.
  const struct {
    AtlasInfo other;
    std::string words;
  } cases[] = {
      {atlas_info("miranth", 0, 11, 1, SeedShard{1, 2}), "is an atlas of miranth, but " + shards[0].string() + " of vortell"},
      {atlas_info("vortell", 0, 11, 1, SeedShard{1, 2}, 3), "has scale 3, but " + shards[0].string() + " no scale"},
      {atlas_info("vortell", 0, 11, 2, SeedShard{1, 2}), "has 2 pictures a seed, but " + shards[0].string() + " 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    // make_atlas only adds and overwrites files, so pictures of the case before would stay.
    fs::remove_all(dir() / "other");
    expect_refused({shards[0], make_atlas("other", c.other)}, c.words);
  }
}

TEST_F(AtlasJoin, RefusesOverlapsAndGapsNamingTheSeeds) {
  const AtlasInfo whole = atlas_info("vortell", 0, 23);
  const auto thirds = make_shards(whole, 3);
  // Shard 1/3 would hold 1, 4, 7, ... 22, eight seeds with no two adjacent: five are listed and
  // three counted.
  expect_refused({thirds[0], thirds[2]}, "no shard has seeds 1, 4, 7, 10, 13 and 3 more of the range 0-23 (missing shard 1/3)");
  expect_refused({thirds[0], thirds[1]}, "(missing shard 2/3)");

  const auto halves = make_shards(whole, 2, "half-");
  // The thirds already cover the range, so the half is purely surplus; it shares with shard 0/3
  // the multiples of 6 below 24.
  expect_refused({thirds[0], thirds[1], thirds[2], halves[0]},
                 thirds[0].string() + " (seeds 0-23, shard 0/3) and " + halves[0].string() +
                     " (seeds 0-23, shard 0/2) overlap: both have seeds 0, 6, 12, 18");
  // The repeated directory is named as such, though its seeds overlap and leave gaps as well.
  expect_refused({thirds[1], thirds[1]}, thirds[1].string() + " is given twice");

  const auto low = make_atlas("low", atlas_info("vortell", 0, 9));
  const auto high = make_atlas("high", atlas_info("vortell", 15, 23));
  // The gap between two unsharded ranges is one run of seeds, and no missing shard is expected in
  // the message.
  expect_refused({low, high}, "no shard has seeds 10-14 of the range 0-23");
  const auto middle = make_atlas("middle", atlas_info("vortell", 9, 15));
  // `middle` shares seed 9 with `low` and 15 with `high`; the first pair is the one expected in
  // the message.
  expect_refused({low, middle, high}, "overlap: both have seeds 9");
}

TEST_F(AtlasJoin, RefusesIncompleteShards) {
  const AtlasInfo whole = atlas_info("vortell", 0, 11, 2);
  const auto shards = make_shards(whole, 2);
  const std::string catalogue = read_file(shards[1] / "catalogue.jsonl");
  const fs::path catalogue_file = shards[1] / "catalogue.jsonl";

  // A picture file gone.
  const std::string file = picture_file("vortell", 5, 2);
  // Moved aside rather than deleted, so that the cases below start from a complete shard again.
  fs::rename(shards[1] / file, dir() / "aside.png");
  expect_refused(shards, (shards[1] / file).string() + " is missing (seed 5 picture 2 in " + catalogue_file.string());
  fs::rename(dir() / "aside.png", shards[1] / file);

  // Shard 1/2 of 0-11 holds the odd seeds with two pictures each, so the added lines are in turn a
  // foreign seed, a picture number too high and a repeat.
  const struct {
    std::string catalogue;
    std::string words;
  } cases[] = {
      // An interrupted run: the last seed not yet in the catalogue.
      {catalogue.substr(0, catalogue.find("{\"seed\": 11,")),
       catalogue_file.string() + " lacks seed 11 picture 1: the shard is not complete"},
      {catalogue + catalogue_line("vortell", 4, 1) + "\n", " has seed 4 picture 1, but its atlas.json names seeds 0-11, shard 1/2"},
      {catalogue + catalogue_line("vortell", 3, 3) + "\n", " has seed 3 picture 3, but its atlas.json names 2 pictures a seed"},
      {catalogue + catalogue_line("vortell", 3, 2) + "\n", " has seed 3 picture 2 twice"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    // Every case is written from the intact text, so the changes do not add up.
    write_file(catalogue_file, c.catalogue);
    expect_refused(shards, c.words);
  }
  // This comes last, as nothing puts the catalogue back.
  fs::remove(catalogue_file);
  expect_refused(shards, "cannot read " + catalogue_file.string());
  expect_refused({shards[0], dir() / "nowhere"}, (dir() / "nowhere").string() + " is not a directory");
}

// The command: its status and one line on standard error.
class IndexCommand : public AtlasTest {
 protected:
  // Captures only what this one call writes to standard error.
  int run(const std::vector<std::string>& args) {
    ::testing::internal::CaptureStderr();
    const int status = run_index_command(args);
    errors_ = ::testing::internal::GetCapturedStderr();
    return status;
  }
  // Text of the latest run(), overwritten by the next.
  std::string errors_;
};

TEST_F(IndexCommand, StatusAndMessages) {
  const AtlasInfo whole = atlas_info("vortell", 0, 5);
  std::vector<std::string> shard_names;
  for (long long k = 0; k < 2; ++k) {
    AtlasInfo part = whole;
    part.shard = SeedShard{k, 2};
    shard_names.push_back(make_atlas("shard-" + std::to_string(k), part).string());
  }
  const std::string out = (dir() / "joined").string();

  // Wrong arguments give status 2, a refused join 1 and a finished one 0.
  const std::pair<std::vector<std::string>, std::string> bad[] = {
      {{}, "SHARD_DIR is missing: the shards' directories"},
      {{"--out", out}, "SHARD_DIR is missing: the shards' directories"},
      {{shard_names[0]}, "--out DIR is missing: the joined atlas's directory (new, or one of the shards)"},
      {{"--out"}, "--out needs DIR after it"},
      {{shard_names[0], "--out", "--version"}, "--out needs DIR after it, not the option '--version'"},
      {{"--jobs", "2", "--out", out, shard_names[0]}, "unknown option '--jobs'"}};
  for (const auto& [args, says] : bad) {
    EXPECT_EQ(run(args), 2);
    EXPECT_EQ(std::count(errors_.begin(), errors_.end(), '\n'), 1) << errors_;
    // rfind from position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(errors_.rfind("attractor-gallery index: ", 0), 0u) << errors_;
    EXPECT_NE(errors_.find(says), std::string::npos) << errors_;
  }
  EXPECT_FALSE(fs::exists(out));

  EXPECT_EQ(run({"--out", out, shard_names[0]}), 1);
  // Shard 0/2 alone brings seeds 0, 2 and 4.
  EXPECT_EQ(errors_, "attractor-gallery index: no shard has seeds 1, 3, 5 of the range 0-5 (missing shard 1/2)\n");

  EXPECT_EQ(run({"--out", out, shard_names[0], shard_names[1]}), 0);
  // The joined atlas names its first page, in one line, after a line saying
  // what would put the live page there when it found none to copy in.
  const std::string no_page =
      holds_live_page(fs::path(out) / kLivePageDir) ? "" : "attractor-gallery index: " + no_live_page_note(out) + "\n";
  // Whether a live page was found depends on where the test runs, so the expected text follows
  // what the join put in `out`.
  EXPECT_EQ(errors_, no_page + "attractor-gallery index: the joined atlas: " + (fs::path(out) / "index.html").string() + "\n");
  EXPECT_TRUE(fs::exists(fs::path(out) / "index.html"));
  // Six seeds with one picture each.
  EXPECT_EQ(read_catalogue(out).size(), 6u);
}

}  // namespace
}  // namespace gallery::testing
