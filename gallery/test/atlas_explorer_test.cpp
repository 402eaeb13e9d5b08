// The explorer's data: one index row a picture from its catalogue line, the
// catalogue lines of 256 seeds to a detail file, and the files on disk.
#include "gallery/atlas_explorer.h"

#include <nlohmann/json.hpp>

#include "gallery/atlas_pages.h"
#include "gallery/test/atlas_fixture.h"

namespace gallery::testing {
namespace {

using nlohmann::json;

// explore-index.js as the page reads it: the object given to ATLAS.
json index_of(const std::vector<AtlasFile>& files) {
  for (const AtlasFile& f : files)
    if (f.name == "explore-index.js") {
      const auto start = f.text.find("ATLAS = ") + 8;
      return json::parse(f.text.substr(start, f.text.rfind(';') - start));
    }
  ADD_FAILURE() << "no explore-index.js";
  return {};
}

CatalogueEntry entry(const std::string& line) {
  const json j = json::parse(line);
  CatalogueEntry e;
  e.seed = j["seed"];
  e.picture = j["picture"];
  e.clock = j["clock"];
  e.line = line;
  if (j["file"].is_null()) {
    e.fault = j["fault"];
    e.trial = j["trial"];
  } else {
    e.file = j["file"];
  }
  return e;
}

const char* const kVortellLines[] = {
    R"({"seed": 4, "clock": "00:00:00.04", "picture": 1, "file": "vortell-seed-00004-picture-0001.png", "trial": 1, "end": "limit", "iteration": 61001, "lyapunov": 0.32669228475, "symmetry_order": 8, "sector_spread": 0.5, "coefficients": [1, 2]})",
    R"({"seed": 5, "clock": "00:00:00.05", "picture": 1, "file": "vortell-seed-00005-picture-0001.png", "trial": 26, "end": "not_chaotic", "iteration": 1844, "lyapunov": 0.0049873, "symmetry_order": 7, "sector_spread": 0.5, "coefficients": [3, 4]})",
    R"({"seed": 300, "clock": "00:00:03.00", "picture": 1, "file": "joined picture.png", "trial": 3, "end": "escaped", "iteration": 1032, "lyapunov": -0.25, "symmetry_order": 2, "sector_spread": 0.5, "coefficients": [5, 6]})",
    R"({"seed": 301, "clock": "00:00:03.01", "picture": 1, "file": null, "trial": 17, "fault": "Overflow", "place": "map_step"})",
};

TEST(AtlasExplorer, IndexRowsHoldWhatFiltersAndSortsNeed) {
  std::vector<CatalogueEntry> entries;
  for (const char* line : kVortellLines) entries.push_back(entry(line));
  const json index = index_of(explorer_files(atlas_info("vortell", 0, 400), entries));
  EXPECT_EQ(index["program"], "vortell");
  EXPECT_EQ(index["seeds"], "0-400");
  EXPECT_EQ(index["columns"], json::parse(R"(["seed","picture","trial","end","iteration","lyapunov","symmetry_order"])"));
  // What the program says of itself, for the view's "how it ended".
  EXPECT_EQ(index["description"]["finished_end"], "limit");
  EXPECT_EQ(index["description"]["iterations"], 61001);
  // The finished ending first, a fault last, the others by name.
  EXPECT_EQ(index["ends"], json::parse(R"(["limit","escaped","not_chaotic","fault"])"));
  EXPECT_EQ(index["rows"], json::parse(R"([[4,1,1,0,61001,0.32669,8], [5,1,26,2,1844,0.0049873,7],
                                           [300,1,3,1,1032,-0.25,2], [301,1,17,3,null,null,null]])"));
  // Only a file not named by seed and picture is listed, by its row.
  EXPECT_EQ(index["files"], json::parse(R"({"2": "joined picture.png"})"));
}

TEST(AtlasExplorer, MiranthRowsCountPixelsAndEveryEntryOfAFixtureHasItsRow) {
  const AtlasInfo a = atlas_info("miranth", 0, 2);
  std::vector<CatalogueEntry> entries;
  for (long long seed = 0; seed <= 2; ++seed) entries.push_back(entry(catalogue_line("miranth", seed, 1)));
  const json index = index_of(explorer_files(a, entries));
  EXPECT_EQ(index["columns"].back(), "new_pixel_count");
  ASSERT_EQ(index["rows"].size(), 3u);
  // The fixture's lines have no iteration or pixel count: null, not a made-up number.
  EXPECT_EQ(index["rows"][2], json::parse("[2,1,3,0,null,null]"));
}

TEST(AtlasExplorer, DetailFilesHoldTheCatalogueLinesOf256SeedsEach) {
  std::vector<CatalogueEntry> entries;
  for (const char* line : kVortellLines) entries.push_back(entry(line));
  const auto files = explorer_files(atlas_info("vortell", 0, 400), entries);
  std::map<std::string, std::string> by_name;
  for (const AtlasFile& f : files) by_name[f.name] = f.text;
  ASSERT_TRUE(by_name.count("explore-seeds-00000.js"));
  ASSERT_TRUE(by_name.count("explore-seeds-00256.js"));
  EXPECT_EQ(by_name.size(), 4u);  // the two, the index and the page
  EXPECT_EQ(by_name["explore-seeds-00256.js"],
            std::string("atlasSeeds(256, [\n") + kVortellLines[2] + ",\n" + kVortellLines[3] + "\n]);\n");
  EXPECT_EQ(detail_file_name(255), "explore-seeds-00000.js");
  EXPECT_EQ(detail_file_name(65535), "explore-seeds-65280.js");
  EXPECT_NE(by_name["explore.html"].find("explore-index.js"), std::string::npos);
}

class AtlasExplorerFiles : public AtlasTest {};

TEST_F(AtlasExplorerFiles, TheIndexWritesTheExplorerAndRemovesDetailFilesOfSeedsGone) {
  const auto atlas = make_atlas("atlas", atlas_info("vortell", 250, 600));
  write_file(atlas / "explore-seeds-01024.js", "left from a larger atlas");
  write_file(atlas / "explore-seeds-notes.js", "not a detail file");
  write_atlas_pages(atlas);
  for (const char* name : {"explore.html", "explore-index.js", "explore-seeds-00000.js", "explore-seeds-00256.js",
                           "explore-seeds-00512.js"})
    EXPECT_TRUE(std::filesystem::exists(atlas / name)) << name;
  EXPECT_FALSE(std::filesystem::exists(atlas / "explore-seeds-01024.js"));
  EXPECT_TRUE(std::filesystem::exists(atlas / "explore-seeds-notes.js"));
  // Each thumbnail of the pages opens its view in the explorer.
  EXPECT_NE(read_file(atlas / "index.html").find("<a href=\"explore.html#seed=250&amp;picture=1\"><img src=\""),
            std::string::npos);
}

}  // namespace
}  // namespace gallery::testing
