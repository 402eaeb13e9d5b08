#pragma once
// Reads an atlas directory's description (atlas.json) and catalogue
// (catalogue.jsonl).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "gallery/poster_size.h"
#include "gallery/seed_selection.h"

namespace gallery {

// What DIR/atlas.json says of the atlas.
struct AtlasInfo {
  std::string program;                // "vortell" or "miranth"
  long long pictures = 1;             // pictures per seed
  long long scale = 0;                // 0: 320 × 200 as the screen is; S: S·320 × S·240
  long long first_seed = 0, last_seed = 0;
  std::optional<SeedShard> shard;     // none: every seed of the range
  std::optional<PosterSize> poster_size;  // none: the atlas has no posters

  bool has_seed(long long seed) const {
    return seed >= first_seed && seed <= last_seed && (!shard || seed % shard->count == shard->index);
  }
};

// One line of the catalogue: the fields the pages and the join use, and the
// line as it was written (without its newline). A picture has its file; a
// run that ended on a fault before this picture has none, but the fault's
// message, place and trial.
struct CatalogueEntry {
  long long seed = 0;
  long long picture = 0;
  std::string clock;
  std::string file;
  std::string line;
  std::string fault, place;
  long long trial = 0;  // a fault's trial, or a picture's that has a poster
  std::string screen_crc32{}, palette_crc32{};  // a picture's digests ("" when the line has none)
  std::string poster{}, poster_crc32{};         // its poster's file (in posters/) and digest, if it has one

  bool is_fault() const { return file.empty(); }
};

// The whole content of `file`; throws std::runtime_error naming it when it
// cannot be read.
std::string read_whole_file(const std::filesystem::path& file);

// Reads DIR/atlas.json; throws std::runtime_error naming the file and what is wrong.
AtlasInfo read_atlas_info(const std::filesystem::path& dir);

// Reads DIR/catalogue.jsonl in its order; throws std::runtime_error naming the
// file, the line and what is wrong. A picture's file must be a plain file name
// (in DIR itself), and its poster's one in DIR/posters/; a line without a
// file ("file": null) must name its fault.
std::vector<CatalogueEntry> read_catalogue(const std::filesystem::path& dir);

// The same for any file of catalogue lines (such as a seed's, kept until the
// catalogue holds it).
std::vector<CatalogueEntry> read_catalogue_lines(const std::filesystem::path& file);

// One catalogue line (without its newline); throws std::runtime_error
// beginning with `where` when it is not one.
CatalogueEntry parse_catalogue_line(const std::string& line, const std::string& where);

// The text of atlas.json for `info`, as the renderer writes it.
std::string atlas_json(const AtlasInfo& info);

}  // namespace gallery
