#include "gallery/atlas_render.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "frontend/echoed_text.h"
#include "frontend/seeds.h"
#include "gallery/atlas_pages.h"
#include "gallery/atlas_posters.h"
#include "gallery/atlas_reader.h"
#include "gallery/directory_lock.h"
#include "gallery/json_object.h"
#include "gallery/live_page.h"
#include "gallery/make_directory.h"
#include "gallery/picture_check.h"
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

using SeedEntries = std::vector<CatalogueEntry>;

// The lines of one seed are whole when they are pictures 1 to N, or up to a
// fault, of that seed.
bool whole_seed(const SeedEntries& entries, long long pictures) {
  if (entries.empty()) return false;
  for (std::size_t k = 0; k < entries.size(); ++k) {
    const CatalogueEntry& entry = entries[k];
    if (entry.seed != entries.front().seed || entry.picture != static_cast<long long>(k) + 1) return false;
    if (entry.is_fault() && k + 1 != entries.size()) return false;
  }
  return static_cast<long long>(entries.size()) == pictures || entries.back().is_fault();
}

// A seed's lines are vouched for when they are whole and are that seed's own
// (its clock, its pictures' names), and each picture's PNG in `dir` holds the
// screen and palette whose digests its line has; in an atlas of posters, the
// first picture's poster likewise (atlas_posters.h), and no other line names one.
bool vouched_for(const fs::path& dir, const Options& options, long long seed, const SeedEntries& entries) {
  if (!whole_seed(entries, *options.pictures) || entries.front().seed != seed) return false;
  const std::string clock = svc::format_time_of_day(svc::earliest_clock_for_seed(static_cast<std::uint16_t>(seed)));
  const auto poster_checks = [&](const CatalogueEntry& entry) {
    return options.poster_size && entry.picture == 1
               ? poster_vouched_for(dir, options.program, entry, *options.poster_size)
               : entry.poster.empty();
  };
  return std::all_of(entries.begin(), entries.end(), [&](const CatalogueEntry& entry) {
    return entry.clock == clock &&
           (entry.is_fault() || (entry.file == seed_picture_name(options.program, seed, entry.picture) &&
                                 png_shows_screen(dir / entry.file, options.scale, entry.screen_crc32,
                                                  entry.palette_crc32) &&
                                 poster_checks(entry)));
  });
}

std::string text_of(const SeedEntries& entries) {
  std::string text;
  for (const CatalogueEntry& entry : entries) text += entry.line + "\n";
  return text;
}

// The catalogue lines of a seed kept after its pictures; none when the file
// is not lines of the catalogue.
SeedEntries kept_entries(const fs::path& kept) {
  std::error_code error;
  if (!fs::is_regular_file(kept, error)) return {};
  try {
    return read_catalogue_lines(kept);
  } catch (const std::runtime_error&) {
    return {};  // the seed is rendered again
  }
}

// The lines of each seed in the directory's catalogue, from an earlier
// complete run. A line that is not one of the catalogue is passed over: its
// seed then lacks it and is rendered again.
std::map<long long, SeedEntries> catalogued_entries(const fs::path& dir) {
  std::map<long long, SeedEntries> by_seed;
  std::error_code error;
  const fs::path file = dir / "catalogue.jsonl";
  if (!fs::exists(file, error)) return by_seed;
  const std::string text = read_whole_file(file);
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    try {
      CatalogueEntry entry = parse_catalogue_line(text.substr(start, end - start), file.string());
      by_seed[entry.seed].push_back(std::move(entry));
    } catch (const std::runtime_error&) {
    }
    start = end + 1;
  }
  return by_seed;
}

// What the pictures of a directory are made with; a directory holds one kind.
std::string render_settings(const Options& options) {
  JsonObject object;
  object.text("program", options.program).whole("pictures", *options.pictures);
  options.scale ? object.whole("scale", options.scale) : object.null("scale");
  // Named only when there are posters, so that the directories of atlases without stay theirs.
  if (options.poster_size) object.text("poster_size", poster_size_text(*options.poster_size));
  return object.line();
}

// Settings as a refusal names them: "vortell, 2 pictures a seed, scale 3, posters 640x480".
std::string settings_words(const std::string& program, long long pictures, long long scale,
                           const std::optional<PosterSize>& posters) {
  return program + ", " + std::to_string(pictures) + (pictures == 1 ? " picture" : " pictures") + " a seed, " +
         (scale ? "scale " + std::to_string(scale) : std::string("320 x 200")) +
         (posters ? ", posters " + poster_size_text(*posters) : std::string());
}

// The settings that render.json holds, in those words; nothing when the file
// is not such a line.
std::optional<std::string> held_settings_words(const std::string& text) {
  const nlohmann::json object = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!object.is_object() || !object.contains("program") || !object["program"].is_string() ||
      !object.contains("pictures") || !object["pictures"].is_number_integer() || !object.contains("scale") ||
      !(object["scale"].is_null() || object["scale"].is_number_integer()))
    return std::nullopt;
  std::optional<PosterSize> posters;
  if (object.contains("poster_size")) {
    posters = object["poster_size"].is_string() ? parse_poster_size(object["poster_size"].get<std::string>())
                                                : std::nullopt;
    if (!posters) return std::nullopt;
  }
  return settings_words(object["program"].get<std::string>(), object["pictures"].get<long long>(),
                        object["scale"].is_null() ? 0 : object["scale"].get<long long>(), posters);
}

[[noreturn]] void refuse_other_atlas(const fs::path& dir, const std::string& held, const Options& options) {
  const bool posters = options.poster_size || held.find(", posters ") != std::string::npos;
  throw std::runtime_error(svc::echoed(dir.string()) + " holds the pictures of another atlas (" + held + "), not " +
                           settings_words(options.program, *options.pictures, options.scale, options.poster_size) +
                           "; give another --out, or the same program, --pictures" +
                           (posters ? ", --scale and --poster-size" : " and --scale"));
}

void claim_directory(const fs::path& dir, const fs::path& seeds_dir, const Options& options) {
  std::error_code error;
  const fs::path settings = seeds_dir / "render.json";
  const std::string wanted = render_settings(options);
  if (fs::exists(settings, error)) {
    const std::string found = read_whole_file(settings);
    if (found != wanted) {
      const auto held = held_settings_words(found);
      if (!held)
        throw std::runtime_error(svc::echoed(settings.string()) + " is garbled, so what " + svc::echoed(dir.string()) +
                                 " holds is unknown; give another --out, or remove that file if it holds this atlas");
      refuse_other_atlas(dir, *held, options);
    }
    return;
  }
  // A directory made by a join has no settings of its own, but its atlas.json.
  if (fs::exists(dir / "atlas.json", error)) {
    const AtlasInfo there = read_atlas_info(dir);
    if (there.program != options.program || there.pictures != *options.pictures || there.scale != options.scale ||
        there.poster_size != options.poster_size)
      refuse_other_atlas(dir, settings_words(there.program, there.pictures, there.scale, there.poster_size), options);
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
  info.poster_size = options.poster_size;
  return info;
}

int render_atlas(const Options& options) {
  const fs::path dir(options.out_dir);
  const fs::path seeds_dir = dir / ".seeds";
  make_directory(seeds_dir);
  const DirectoryLock lock(dir, DirectoryLock::Use::write);
  for (const fs::path& d : {dir, seeds_dir, dir / kLivePageDir, dir / kPosterDir}) remove_abandoned_temporaries(d);
  claim_directory(dir, seeds_dir, options);
  if (options.poster_size) make_directory(dir / kPosterDir);
  // An atlas only grows: the seeds it holds stay in its catalogue and pages.
  const AtlasInfo asked = atlas_info_of(options);
  std::error_code exists_error;
  const std::optional<AtlasInfo> held =
      fs::exists(dir / "atlas.json", exists_error) ? std::optional(read_atlas_info(dir)) : std::nullopt;
  const AtlasInfo info = held ? grown_atlas(*held, asked, dir.string()) : asked;

  // Each seed's lines: kept since its run, in the catalogue of an earlier
  // complete run, or rendered now. What is kept is used only when it is
  // vouched for; a seed the atlas held, or whose lines were there, that is
  // not is repaired: rendered again.
  std::vector<long long> seeds;
  for (long long seed = info.first_seed; seed <= info.last_seed; ++seed)
    if (info.has_seed(seed)) seeds.push_back(seed);
  const std::map<long long, SeedEntries> catalogued = catalogued_entries(dir);
  std::vector<std::string> lines(seeds.size());
  std::vector<char> found(seeds.size(), 0);
  run_in_parallel(seeds.size(), options.jobs, [&](std::size_t k) {
    const SeedEntries kept = kept_entries(seed_file(seeds_dir, seeds[k]));
    const auto it = catalogued.find(seeds[k]);
    for (const SeedEntries* entries : {&kept, it == catalogued.end() ? nullptr : &it->second}) {
      if (!entries || entries->empty()) continue;
      found[k] = 1;
      if (vouched_for(dir, options, seeds[k], *entries)) {
        lines[k] = text_of(*entries);
        break;
      }
    }
    return 0LL;
  });
  std::vector<std::size_t> missing;
  std::vector<long long> repaired;
  for (std::size_t k = 0; k < seeds.size(); ++k) {
    if (!lines[k].empty()) continue;
    missing.push_back(k);
    if (found[k] || (held && held->has_seed(seeds[k]))) repaired.push_back(seeds[k]);
  }

  ProgressBar progress(options.program, static_cast<long long>(seeds.size()),
                       static_cast<long long>(seeds.size() - missing.size()));
  run_in_parallel(
      missing.size(), options.jobs,
      [&](std::size_t m) {
        const std::size_t k = missing[m];
        SeedRun run = run_seed(options.program, static_cast<std::uint16_t>(seeds[k]), *options.pictures,
                               options.out_dir, options.scale, options.poster_size);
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
  const bool live = write_atlas_pages(dir);
  // The catalogue holds them now.
  for (long long seed : seeds) {
    std::error_code ignored;
    fs::remove(seed_file(seeds_dir, seed), ignored);
  }
  if (!repaired.empty())
    std::cerr << "attractor-gallery: repaired " << repaired.size() << " of " << seeds.size()
              << " seeds whose pictures or catalogue lines did not check (rendered again): " << seed_list(repaired)
              << "\n";
  if (faults)
    std::cerr << "attractor-gallery: " << faults << (faults == 1 ? " run" : " runs") << " of " << seeds.size()
              << " ended on a fault before picture " << *options.pictures << " (their \"fault\" lines in "
              << (dir / "catalogue.jsonl").string() << ")\n";
  if (!live) std::cerr << "attractor-gallery: " << no_live_page_note(dir) << "\n";
  const bool kept_more = info.first_seed != asked.first_seed || info.last_seed != asked.last_seed ||
                         info.shard != asked.shard;
  std::cerr << "attractor-gallery: the atlas of " << options.program << " seeds " << seeds_of(info)
            << (kept_more ? " (all it held kept)" : "") << ": " << (dir / "index.html").string() << "\n";
  return 0;
}

}  // namespace gallery
