#pragma once
// The atlas's explorer: one static page (explore.html) that filters, sorts
// and pages through every picture of the atlas, jumps to a seed and opens a
// picture's own view. It reads two kinds of data file written beside it as
// scripts, so that it works from file:// as from any server: explore-index.js,
// one short row a picture (what filtering and sorting need), and
// explore-seeds-NNNNN.js, the catalogue lines of 256 seeds from seed NNNNN,
// loaded only when a picture's view needs them.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "gallery/atlas_reader.h"

namespace gallery {

inline constexpr long long kSeedsPerDetailFile = 256;

struct AtlasFile {
  std::string name;
  std::string text;
};

// explore.html, explore-index.js and the detail files of `entries` (in seed
// and picture order, each seed's picture once, as atlas_pages checks). With
// `live_page` (the atlas's live/ holds the web page) a picture's view links
// its live run there; without, it offers no link that would lead nowhere, but
// `no_live_advice` (live_page_advice()): what would put the page there.
std::vector<AtlasFile> explorer_files(const AtlasInfo& info, const std::vector<CatalogueEntry>& entries,
                                      bool live_page = false, std::string_view no_live_advice = {});

// The name of the detail file that holds `seed`: explore-seeds-00256.js for 256 to 511.
std::string detail_file_name(long long seed);

// The view of one picture in the explorer, as a link relative to the pages.
std::string explorer_view_link(long long seed, long long picture);

// Writes the explorer's files into `dir`, each replaced whole, and removes
// detail files left from a larger atlas.
void write_explorer(const std::filesystem::path& dir, const AtlasInfo& info, const std::vector<CatalogueEntry>& entries,
                    bool live_page = false, std::string_view no_live_advice = {});

}  // namespace gallery
