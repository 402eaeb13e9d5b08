#pragma once
// Small atlas directories made by hand: atlas.json, a catalogue in the
// renderer's form and stand-in picture files, for the pages and the join.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "gallery/atlas_reader.h"
#include "gallery/options.h"
#include "gallery/test/temporary_directory.h"

namespace gallery::testing {

inline std::string read_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void write_file(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

inline std::string picture_file(const std::string& program, long long seed, long long picture) {
  char name[96];
  std::snprintf(name, sizeof name, "%s-seed-%05lld-picture-%04lld.png", program.c_str(), seed, picture);
  return name;
}

inline std::string catalogue_line(const std::string& program, long long seed, long long picture) {
  char clock[16];
  std::snprintf(clock, sizeof clock, "00:%02lld:%02lld.%02lld", seed / 6000 % 60, seed / 100 % 60, seed % 100);
  return "{\"seed\": " + std::to_string(seed) + ", \"clock\": \"" + clock + "\", \"picture\": " +
         std::to_string(picture) + ", \"file\": \"" + picture_file(program, seed, picture) + "\", \"trial\": " +
         std::to_string(seed % 7 + picture) + ", \"end\": \"limit\", \"screen_crc32\": \"0000abcd\"}";
}

// The line of a run that ended on a fault before this picture.
inline std::string fault_line(long long seed, long long picture) {
  return "{\"seed\": " + std::to_string(seed) + ", \"clock\": \"00:00:00.00\", \"picture\": " +
         std::to_string(picture) + ", \"file\": null, \"trial\": 17, \"fault\": \"Overflow\", \"place\": \"plot_point\"}";
}

inline AtlasInfo atlas_info(const std::string& program, long long first, long long last, long long pictures = 1,
                      std::optional<SeedShard> shard = std::nullopt, long long scale = 0) {
  AtlasInfo a;
  a.program = program;
  a.first_seed = first;
  a.last_seed = last;
  a.pictures = pictures;
  a.shard = shard;
  a.scale = scale;
  return a;
}

// What the command line gives an atlas of seeds first..last into `out_dir`, 3 at once.
inline Options atlas_options(const std::string& program, long long first, long long last, long long pictures,
                             const std::filesystem::path& out_dir) {
  Options o;
  o.command = Options::Command::atlas;
  o.program = program;
  o.first_seed = first;
  o.last_seed = last;
  o.pictures = pictures;
  o.out_dir = out_dir.string();
  o.jobs = 3;
  return o;
}

class AtlasTest : public TemporaryDirectoryTest {
 protected:
  // An atlas directory as a complete run of `a` leaves it (without pages);
  // the runs of the seeds in `faults` end on a fault before the picture given.
  std::filesystem::path make_atlas(const std::string& name, const AtlasInfo& a,
                                   const std::map<long long, long long>& faults = {}) {
    const std::filesystem::path d = dir() / name;
    std::filesystem::create_directories(d);
    write_file(d / "atlas.json", atlas_json(a));
    std::string catalogue;
    for (long long seed = a.first_seed; seed <= a.last_seed; ++seed) {
      if (!a.has_seed(seed)) continue;
      for (long long picture = 1; picture <= a.pictures; ++picture) {
        if (faults.count(seed) && faults.at(seed) == picture) {
          catalogue += fault_line(seed, picture) + "\n";
          break;
        }
        catalogue += catalogue_line(a.program, seed, picture) + "\n";
        write_file(d / picture_file(a.program, seed, picture),
                   "picture " + std::to_string(seed) + " " + std::to_string(picture));
      }
    }
    write_file(d / "catalogue.jsonl", catalogue);
    return d;
  }

  // The names of the directory's entries, sorted.
  static std::vector<std::string> names_in(const std::filesystem::path& d) {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(d)) names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
};

}  // namespace gallery::testing
