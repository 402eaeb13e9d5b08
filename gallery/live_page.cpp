/*
 * Finds a built copy of the web page and copies it into the atlas's live directory. The build tree
 * and source tree places are tried first, when the tool runs from a build tree, then the installed
 * one; the first that holds all the required files is used. Files that are already equal are left
 * alone, the others replaced one by one. The same build tree test chooses the wording of the
 * advice.
 */
#include "gallery/live_page.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>

#include "gallery/atlas_reader.h"
#include "gallery/generated/live_page_places.h"  // made by the build: where the page is found
#include "gallery/replace_file.h"

namespace gallery {
namespace {

namespace fs = std::filesystem;

// The page, and the explorer's posters' module.
constexpr std::array<const char*, 4> kPageFiles = {"index.html", "page.js", "attractors.js", "poster.js"};
// Copied when the source has it, but not required by holds_live_page.
constexpr const char* kModuleApart = "attractors.wasm";

// The directory of the running tool when it runs from its build tree.
std::optional<fs::path> build_tree_tool_dir() {
  std::error_code error;
  const fs::path tool_dir = fs::read_symlink("/proc/self/exe", error).parent_path();
  // The link's error is tested first, because exists reuses the same variable. A CMakeCache.txt at
  // that place is what marks a build tree.
  if (error || !fs::exists(tool_dir / kBuildTreeFromTool / "CMakeCache.txt", error)) return std::nullopt;
  return tool_dir;
}

}  // namespace

std::vector<fs::path> live_page_sources() {
  std::vector<fs::path> sources;
  if (const auto tool_dir = build_tree_tool_dir()) {
    sources.push_back((*tool_dir / kBuildTreeFromTool / "web-site").lexically_normal());
    sources.push_back((*tool_dir / kSourceTreeFromTool / "dist" / "web").lexically_normal());
  }
  sources.emplace_back(kInstalledLivePage);
  return sources;
}

std::string live_page_advice() {
  const std::string again = ", then run the atlas's command again";
  if (build_tree_tool_dir()) return "build the web page with tools/web" + again;
  if (*kLivePagePackage)
    return std::string("install the package ") + kLivePagePackage + ", which puts the web page in " +
           kInstalledLivePage + again;
  return std::string("install the web page in ") + kInstalledLivePage + " (tools/web " + kInstalledLivePage +
         " builds it there from the source tree)" + again;
}

std::string no_live_page_note(const fs::path& dir) {
  return "no live page in " + (dir / kLivePageDir).string() + " for the explorer to link: " + live_page_advice();
}

bool holds_live_page(const fs::path& dir) {
  std::error_code error;
  // Passing `error` keeps is_regular_file from throwing; a file that cannot be examined counts as
  // missing.
  return std::all_of(kPageFiles.begin(), kPageFiles.end(),
                     [&](const char* name) { return fs::is_regular_file(dir / name, error); });
}

bool place_live_page(const fs::path& dir, const std::vector<fs::path>& sources) {
  const fs::path live = dir / kLivePageDir;
  const auto source = std::find_if(sources.begin(), sources.end(), holds_live_page);
  std::error_code error;
  // With no source, or when the source is the live directory itself, nothing is copied and the
  // answer rests on what is already there. A live directory that does not exist yet is not
  // equivalent, so copying goes on.
  if (source == sources.end() || fs::equivalent(*source, live, error)) return holds_live_page(live);
  fs::create_directories(live, error);
  if (error) throw std::runtime_error("cannot make the directory " + live.string() + ": " + error.message());
  std::vector<std::string> names(kPageFiles.begin(), kPageFiles.end());
  if (fs::is_regular_file(*source / kModuleApart, error)) names.emplace_back(kModuleApart);
  // The page's own file last, so that what it loads is there.
  std::rotate(names.begin(), names.begin() + 1, names.end());
  for (const std::string& name : names) {
    const std::string content = read_whole_file(*source / name);
    // The size is compared first, so that the old file is read only when it could match. A missing
    // file sets `error` and is written.
    if (fs::file_size(live / name, error) == content.size() && !error && read_whole_file(live / name) == content)
      continue;
    replace_file(live / name, content);
  }
  return true;
}

}  // namespace gallery
