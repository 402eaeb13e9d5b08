// An atlas directory's keeping: one writer at a time (the lock), the
// temporaries that writers leave when killed, and the live page copied in.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "gallery/atlas_explorer.h"
#include "gallery/test/atlas_fixture.h"
#include "gallery/directory_lock.h"
#include "gallery/live_page.h"
#include "gallery/temporary_files.h"

namespace gallery::testing {
namespace {

namespace fs = std::filesystem;

class AtlasDirectory : public AtlasTest {};

std::string refusal(const fs::path& dir, DirectoryLock::Use use) {
  try {
    DirectoryLock lock(dir, use);
  } catch (const std::runtime_error& error) {
    return error.what();
  }
  return "";
}

// The lock is on an open file, so that a second taking in this process meets
// the first as another process's would.
TEST_F(AtlasDirectory, OneWriterOrManyReaders) {
  const std::string pid = std::to_string(::getpid());
  {
    const DirectoryLock writing(dir(), DirectoryLock::Use::write);
    EXPECT_EQ(refusal(dir(), DirectoryLock::Use::write),
              dir().string() + " is being written by another run of attractor-gallery (process " + pid +
                  "); wait for it to end, or give another directory");
    EXPECT_NE(refusal(dir(), DirectoryLock::Use::read).find("is being written by another run"), std::string::npos);
  }
  {
    const DirectoryLock reading(dir(), DirectoryLock::Use::read);
    EXPECT_EQ(refusal(dir(), DirectoryLock::Use::read), "");
    EXPECT_EQ(refusal(dir(), DirectoryLock::Use::write),
              dir().string() + " is being read by a join of shards (attractor-gallery index); wait for it to end, "
                               "or give another directory");
  }
  EXPECT_EQ(refusal(dir(), DirectoryLock::Use::write), "");  // released with its holder
  EXPECT_NE(refusal(dir() / "none", DirectoryLock::Use::write).find("cannot write"), std::string::npos);
}

// Temporaries of processes gone go, with those of the fixed names an older
// writer used; this process's and a running one's stay, and so does every
// other file.
TEST_F(AtlasDirectory, AbandonedTemporariesAreRemoved) {
  const fs::path mine = temporary_beside(dir() / "catalogue.jsonl");
  EXPECT_EQ(mine.filename().string(), ".catalogue.jsonl." + std::to_string(::getpid()) + ".tmp");
  // Process ids above the kernel's largest are never running.
  const std::vector<std::string> gone = {".vortell-seed-00001-picture-0001.png.999999999.tmp", ".atlas.json.tmp"};
  const std::vector<std::string> kept = {mine.filename().string(), ".index.html.1.tmp", ".atlas.lock",
                                         "vortell-seed-00001-picture-0001.png", "notes.tmp", ".x.12ab.tmpx"};
  for (const auto& name : gone) write_file(dir() / name, "");
  for (const auto& name : kept) write_file(dir() / name, "");
  remove_abandoned_temporaries(dir());
  for (const auto& name : gone) EXPECT_FALSE(fs::exists(dir() / name)) << name;
  for (const auto& name : kept) EXPECT_TRUE(fs::exists(dir() / name)) << name;
}

// The web page is copied from the first place that has it whole, and copied
// again when it changes; with none, an atlas has no page and says so to
// its explorer, unless one was put in live/ by hand.
TEST_F(AtlasDirectory, TheLivePageIsCopiedFromTheFirstPlaceThatHasIt) {
  const fs::path partial = dir() / "partial", built = dir() / "built", atlas = dir() / "atlas";
  fs::create_directories(partial);
  fs::create_directories(built);
  fs::create_directories(atlas);
  // The page without the posters' module: not the page the explorer needs.
  for (const char* name : {"index.html", "page.js", "attractors.js"}) write_file(partial / name, "partial");
  const auto page_files = {"index.html", "page.js", "attractors.js", "poster.js", "attractors.wasm"};
  for (const char* name : page_files) write_file(built / name, name);

  EXPECT_FALSE(place_live_page(atlas, {dir() / "none", partial}));
  EXPECT_FALSE(fs::exists(atlas / "live"));
  EXPECT_TRUE(place_live_page(atlas, {dir() / "none", partial, built}));
  for (const char* name : page_files)
    EXPECT_EQ(read_file(atlas / "live" / name), name);
  write_file(built / "page.js", "page.js, rebuilt");
  EXPECT_TRUE(place_live_page(atlas, {built}));
  EXPECT_EQ(read_file(atlas / "live" / "page.js"), "page.js, rebuilt");
  EXPECT_TRUE(place_live_page(atlas, {}));  // put there before
  EXPECT_TRUE(names_in(atlas / "live") == (std::vector<std::string>{"attractors.js", "attractors.wasm", "index.html", "page.js",
                                                                   "poster.js"}));
}

// Without a page, the explorer says what would put one there, in the tool's
// words (here, run from its build tree: build it).
TEST_F(AtlasDirectory, TheExplorerLinksTheLivePageOnlyWhenThereIsOneAndElseSaysWhatWouldPutItThere) {
  const std::string advice = live_page_advice();
  EXPECT_EQ(advice, "build the web page with tools/web, then run the atlas's command again");
  for (const bool live : {false, true}) {
    const auto files = explorer_files(atlas_info("vortell", 0, 0), {}, live, live ? "" : advice);
    const auto index = std::find_if(files.begin(), files.end(), [](const AtlasFile& f) { return f.name == "explore-index.js"; });
    ASSERT_NE(index, files.end());
    EXPECT_NE(index->text.find(live ? "\"live\": true," : "\"live\": false, \"live_advice\": \"" + advice + "\","),
              std::string::npos) << index->text;
    EXPECT_EQ(index->text.find("live_advice") == std::string::npos, live) << index->text;
  }
  EXPECT_EQ(no_live_page_note(dir()), "no live page in " + (dir() / "live").string() + " for the explorer to link: " + advice);
}

}  // namespace
}  // namespace gallery::testing
