#pragma once
// The atlas's pages: static HTML to browse its pictures offline, in seed
// order, a page of thumbnails at a time, each opening its view in the
// explorer (atlas_explorer.h), which write_atlas_pages writes beside them.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "gallery/atlas_reader.h"

namespace gallery {

inline constexpr std::size_t kPicturesPerPage = 200;

// Text made safe inside HTML, in element content and in quoted attributes.
std::string html_escape(std::string_view text);

// The command that shows this seed's run in the program's window.
std::string watch_command(std::string_view program, long long seed);

// The name of page `number` (from 1): index.html, index-2.html, ...
std::string page_name(std::size_t number);

struct AtlasPage {
  std::string name;
  std::string html;
};

// The pages of an atlas: its catalogue's pictures ordered by seed and
// picture, `per_page` to a page (at least one page, even with no pictures).
// Throws std::runtime_error when a seed's picture appears twice.
std::vector<AtlasPage> atlas_pages(const AtlasInfo& info, std::vector<CatalogueEntry> entries,
                                   std::size_t per_page = kPicturesPerPage);

// Reads DIR/atlas.json and DIR/catalogue.jsonl and writes DIR/index.html and
// the further pages, each replaced whole; pages left from a larger atlas are
// removed, and the live page copied into DIR/live (live_page.h). True when the
// atlas holds the live page then. Throws std::runtime_error with the reason on
// failure.
bool write_atlas_pages(const std::filesystem::path& dir);

}  // namespace gallery
