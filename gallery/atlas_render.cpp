#include "atlas_render.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "atlas_index.h"
#include "atlas_reader.h"
#include "seed_runner.h"

namespace gallery {
namespace {

namespace fs = std::filesystem;

std::string read_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw std::runtime_error("cannot read " + file.string());
  return text.str();
}

fs::path seed_file(const fs::path& seeds_dir, long long seed) {
  char name[32];
  std::snprintf(name, sizeof name, "%05lld.jsonl", seed);
  return seeds_dir / name;
}

// A seed is done when its catalogue lines are kept and every picture file
// they name is in place.
bool seed_done(const fs::path& dir, const fs::path& kept) {
  std::error_code error;
  if (!fs::is_regular_file(kept, error)) return false;
  const std::string text = read_text(kept);
  if (text.empty() || text.back() != '\n') return false;
  constexpr std::string_view kFile = "\"file\": \"";
  for (std::size_t at = text.find(kFile); at != std::string::npos; at = text.find(kFile, at)) {
    at += kFile.size();
    const std::size_t end = text.find('"', at);
    if (end == std::string::npos || !fs::is_regular_file(dir / text.substr(at, end - at), error)) return false;
  }
  return true;
}

// What the pictures of a directory are made with; a directory holds one kind.
std::string render_settings(const Options& options) {
  return "{\"program\": " + json_string(options.program) + ", \"pictures\": " + std::to_string(*options.pictures) +
         ", \"scale\": " + (options.scale ? std::to_string(options.scale) : std::string("null")) + "}\n";
}

void claim_directory(const fs::path& dir, const fs::path& seeds_dir, const Options& options) {
  std::error_code error;
  fs::create_directories(seeds_dir, error);
  if (error) throw std::runtime_error("cannot make the directory " + seeds_dir.string() + ": " + error.message());
  const fs::path settings = seeds_dir / "render.json";
  const std::string wanted = render_settings(options);
  if (fs::exists(settings, error)) {
    const std::string found = read_text(settings);
    if (found != wanted) {
      std::string held = found.substr(0, found.find('\n'));
      throw std::runtime_error(dir.string() + " holds the pictures of another atlas (" + held +
                               "); give another --out, or the same --pictures and --scale");
    }
    return;
  }
  replace_file(settings, wanted);
}

}  // namespace

AtlasInfo atlas_info_of(const Options& options) {
  AtlasInfo info;
  info.program = options.program;
  info.pictures = *options.pictures;
  info.scale = options.scale;
  info.first_seed = options.first_seed;
  info.last_seed = options.last_seed;
  info.shard = options.shard;
  return info;
}

int render_atlas(const Options& options) {
  const fs::path dir(options.out_dir);
  const fs::path seeds_dir = dir / ".seeds";
  claim_directory(dir, seeds_dir, options);
  const AtlasInfo info = atlas_info_of(options);

  std::vector<long long> seeds, missing;
  for (long long seed = info.first_seed; seed <= info.last_seed; ++seed)
    if (info.has_seed(seed)) seeds.push_back(seed);
  for (long long seed : seeds)
    if (!seed_done(dir, seed_file(seeds_dir, seed))) missing.push_back(seed);

  ProgressBar progress(options.program, static_cast<long long>(seeds.size()),
                       static_cast<long long>(seeds.size() - missing.size()));
  run_in_parallel(
      missing.size(), options.jobs,
      [&](std::size_t k) {
        const long long seed = missing[k];
        const SeedRun run =
            run_seed(options.program, static_cast<std::uint16_t>(seed), *options.pictures, options.out_dir, options.scale);
        replace_file(seed_file(seeds_dir, seed), run.catalogue);
        return static_cast<long long>(run.pictures.size());
      },
      &progress);

  std::string catalogue;
  long long faults = 0;
  for (long long seed : seeds) {
    const std::string lines = read_text(seed_file(seeds_dir, seed));
    if (lines.find("\"fault\": ") != std::string::npos) ++faults;
    catalogue += lines;
  }
  replace_file(dir / "catalogue.jsonl", catalogue);
  replace_file(dir / "atlas.json", atlas_json(info));
  write_atlas_index(dir);
  if (faults)
    std::cerr << "attractor-gallery: " << faults << (faults == 1 ? " run" : " runs") << " of " << seeds.size()
              << " ended on a fault before picture " << *options.pictures << " (their \"fault\" lines in "
              << (dir / "catalogue.jsonl").string() << ")\n";
  return 0;
}

}  // namespace gallery
