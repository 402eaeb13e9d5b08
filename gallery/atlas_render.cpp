#include "gallery/atlas_render.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "gallery/atlas_pages.h"
#include "gallery/atlas_reader.h"
#include "gallery/json_object.h"
#include "gallery/replace_file.h"
#include "gallery/seed_runner.h"

namespace gallery {
namespace {

namespace fs = std::filesystem;

fs::path seed_file(const fs::path& seeds_dir, long long seed) {
  char name[32];
  std::snprintf(name, sizeof name, "%05lld.jsonl", seed);
  return seeds_dir / name;
}

// The lines of one seed, when they are whole: pictures 1 to N, or up to a
// fault, with the pictures they name in `dir`; empty otherwise.
std::string whole_seed_lines(const fs::path& dir, const std::vector<CatalogueEntry>& entries, long long pictures) {
  if (entries.empty()) return {};
  std::string text;
  std::error_code error;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const CatalogueEntry& entry = entries[k];
    if (entry.seed != entries.front().seed || entry.picture != static_cast<long long>(k) + 1) return {};
    if (entry.is_fault() ? k + 1 != entries.size() : !fs::is_regular_file(dir / entry.file, error)) return {};
    text += entry.line + "\n";
  }
  if (static_cast<long long>(entries.size()) != pictures && !entries.back().is_fault()) return {};
  return text;
}

// The catalogue lines of a seed kept after its pictures, when they are whole.
std::string kept_lines(const fs::path& dir, const fs::path& kept, long long pictures) {
  std::error_code error;
  if (!fs::is_regular_file(kept, error)) return {};
  try {
    return whole_seed_lines(dir, read_catalogue_lines(kept), pictures);
  } catch (const std::runtime_error&) {
    return {};  // not lines of the catalogue: the seed is rendered again
  }
}

// The lines of each seed that the directory's catalogue, from an earlier
// complete run, has whole.
std::map<long long, std::string> catalogued_lines(const fs::path& dir, long long pictures) {
  std::map<long long, std::string> lines;
  std::error_code error;
  if (!fs::exists(dir / "catalogue.jsonl", error)) return lines;
  std::map<long long, std::vector<CatalogueEntry>> by_seed;
  for (CatalogueEntry& entry : read_catalogue(dir)) by_seed[entry.seed].push_back(std::move(entry));
  for (const auto& [seed, entries] : by_seed)
    if (std::string text = whole_seed_lines(dir, entries, pictures); !text.empty()) lines.emplace(seed, std::move(text));
  return lines;
}

// What the pictures of a directory are made with; a directory holds one kind.
std::string render_settings(const Options& options) {
  JsonObject object;
  object.text("program", options.program).whole("pictures", *options.pictures);
  return (options.scale ? object.whole("scale", options.scale) : object.null("scale")).line();
}

void claim_directory(const fs::path& dir, const fs::path& seeds_dir, const Options& options) {
  std::error_code error;
  fs::create_directories(seeds_dir, error);
  if (error) throw std::runtime_error("cannot make the directory " + seeds_dir.string() + ": " + error.message());
  const fs::path settings = seeds_dir / "render.json";
  const std::string wanted = render_settings(options);
  if (fs::exists(settings, error)) {
    const std::string found = read_whole_file(settings);
    if (found != wanted) {
      std::string held = found.substr(0, found.find('\n'));
      throw std::runtime_error(dir.string() + " holds the pictures of another atlas (" + held +
                               "); give another --out, or the same --pictures and --scale");
    }
    return;
  }
  // A directory made by a join has no settings of its own, but its atlas.json.
  if (fs::exists(dir / "atlas.json", error)) {
    const AtlasInfo there = read_atlas_info(dir);
    if (there.program != options.program || there.pictures != *options.pictures || there.scale != options.scale)
      throw std::runtime_error(dir.string() + " holds the pictures of another atlas (" +
                               atlas_json(there).substr(0, atlas_json(there).size() - 1) +
                               "); give another --out, or the same --pictures and --scale");
  }
  replace_file(settings, wanted);
}

// The seeds of an atlas as its command line writes them: "0-199", "0-199 of shard 1/3".
std::string seeds_of(const AtlasInfo& info) {
  std::string text = std::to_string(info.first_seed);
  if (info.last_seed != info.first_seed) text += "-" + std::to_string(info.last_seed);
  if (info.shard) text += " of shard " + std::to_string(info.shard->index) + "/" + std::to_string(info.shard->count);
  return text;
}

}  // namespace

AtlasInfo grown_atlas(const AtlasInfo& held, const AtlasInfo& asked, const std::string& dir) {
  // One range and shard that hold exactly the seeds of both, if there is one:
  // the span of both ranges, and their shard when they share it (else all seeds).
  AtlasInfo grown = asked;
  grown.first_seed = std::min(held.first_seed, asked.first_seed);
  grown.last_seed = std::max(held.last_seed, asked.last_seed);
  if (held.shard != asked.shard) grown.shard.reset();
  for (long long seed = grown.first_seed; seed <= grown.last_seed; ++seed)
    if (grown.has_seed(seed) != (held.has_seed(seed) || asked.has_seed(seed)))
      throw std::runtime_error(dir + " holds the atlas of seeds " + seeds_of(held) + ", and seeds " + seeds_of(asked) +
                               " do not make one atlas with it (seed " + std::to_string(seed) +
                               " would be missing); give seeds that join them, or another --out");
  return grown;
}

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
  // An atlas only grows: the seeds it holds stay in its catalogue and pages.
  const AtlasInfo asked = atlas_info_of(options);
  std::error_code exists_error;
  const AtlasInfo info = fs::exists(dir / "atlas.json", exists_error)
                             ? grown_atlas(read_atlas_info(dir), asked, dir.string())
                             : asked;

  // Each seed's lines: kept since its run, in the catalogue of an earlier
  // complete run, or rendered now.
  std::vector<long long> seeds;
  for (long long seed = info.first_seed; seed <= info.last_seed; ++seed)
    if (info.has_seed(seed)) seeds.push_back(seed);
  const std::map<long long, std::string> catalogued = catalogued_lines(dir, *options.pictures);
  std::vector<std::string> lines(seeds.size());
  std::vector<std::size_t> missing;
  for (std::size_t k = 0; k < seeds.size(); ++k) {
    lines[k] = kept_lines(dir, seed_file(seeds_dir, seeds[k]), *options.pictures);
    if (const auto it = catalogued.find(seeds[k]); lines[k].empty() && it != catalogued.end()) lines[k] = it->second;
    if (lines[k].empty()) missing.push_back(k);
  }

  ProgressBar progress(options.program, static_cast<long long>(seeds.size()),
                       static_cast<long long>(seeds.size() - missing.size()));
  run_in_parallel(
      missing.size(), options.jobs,
      [&](std::size_t m) {
        const std::size_t k = missing[m];
        SeedRun run = run_seed(options.program, static_cast<std::uint16_t>(seeds[k]), *options.pictures,
                               options.out_dir, options.scale);
        replace_file(seed_file(seeds_dir, seeds[k]), run.catalogue);
        lines[k] = std::move(run.catalogue);
        return static_cast<long long>(run.pictures.size());
      },
      &progress);

  std::string catalogue;
  long long faults = 0;
  for (const std::string& seed_lines : lines) {
    if (seed_lines.find("\"fault\": ") != std::string::npos) ++faults;
    catalogue += seed_lines;
  }
  replace_file(dir / "catalogue.jsonl", catalogue);
  replace_file(dir / "atlas.json", atlas_json(info));
  write_atlas_pages(dir);
  // The catalogue holds them now.
  for (long long seed : seeds) {
    std::error_code ignored;
    fs::remove(seed_file(seeds_dir, seed), ignored);
  }
  if (faults)
    std::cerr << "attractor-gallery: " << faults << (faults == 1 ? " run" : " runs") << " of " << seeds.size()
              << " ended on a fault before picture " << *options.pictures << " (their \"fault\" lines in "
              << (dir / "catalogue.jsonl").string() << ")\n";
  const bool kept_more = info.first_seed != asked.first_seed || info.last_seed != asked.last_seed ||
                         info.shard != asked.shard;
  std::cerr << "attractor-gallery: the atlas of " << options.program << " seeds " << seeds_of(info)
            << (kept_more ? " (all it held kept)" : "") << ": " << (dir / "index.html").string() << "\n";
  return 0;
}

}  // namespace gallery
