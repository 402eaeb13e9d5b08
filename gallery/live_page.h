#pragma once
// The live page in an atlas: DIR/live/, a copy of the web page (index.html,
// page.js, attractors.js, the explorer's posters' poster.js, and
// attractors.wasm when the module is built apart),
// so that a picture's view in the explorer links a page that is there.
#include <filesystem>
#include <string>
#include <vector>

namespace gallery {

inline constexpr const char* kLivePageDir = "live";

// Where the web page is looked for, in order: when the tool runs from its
// build tree, that tree's web-site/ (where the browser tests build it) and the
// source tree's dist/web/ (tools/web's); then where the package installs it
// (the build's ATTRACTORS_WEB_INSTALL_DIR).
std::vector<std::filesystem::path> live_page_sources();

// What puts the web page where an atlas finds it, for a user whose atlas has
// none: from the build tree, building it (tools/web); installed, installing it
// (the package attractors-web on Debian); then the atlas's command run again.
std::string live_page_advice();

// The line an atlas run prints when DIR/live has no page: what is missing and
// what would put it there.
std::string no_live_page_note(const std::filesystem::path& dir);

// True when `dir` holds the web page's files.
bool holds_live_page(const std::filesystem::path& dir);

// Copies the web page from the first of `sources` that holds it into
// DIR/live/, each file that differs replaced whole. True when DIR/live holds
// the page then (copied now, or put there before, as by tools/web --atlas);
// false when there is none to link. Throws std::runtime_error when a file
// cannot be written.
bool place_live_page(const std::filesystem::path& dir,
                     const std::vector<std::filesystem::path>& sources = live_page_sources());

}  // namespace gallery
