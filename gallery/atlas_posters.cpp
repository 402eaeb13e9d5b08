/*
 * Rebuilds the poster command for a seed's first picture and checks a catalogue line and its PNG
 * against it. The expected name and text chunks come from those same options, so changing either
 * makes posters already drawn fail the check.
 */
#include "gallery/atlas_posters.h"

#include "frontend/seeds.h"
#include "gallery/gallery_run.h"
#include "gallery/poster_check.h"
#include "gallery/programs.h"

namespace gallery {

PosterOptions atlas_poster_options(const std::string& program, long long seed, const PosterSize& size) {
  PosterOptions options;
  options.program = program;
  options.seed = static_cast<std::uint16_t>(seed);
  options.clock = svc::earliest_clock_for_seed(options.seed);
  options.by_seed = true;
  options.picture = 1;
  options.width = size.width;
  options.height = size.height;
  options.density = find_program(program)->description->poster_density;
  options.out = poster_file_of(seed_picture_name(program, seed, 1));
  return options;
}

bool poster_vouched_for(const std::filesystem::path& dir, const std::string& program, const CatalogueEntry& entry,
                        const PosterSize& size) {
  const PosterOptions poster = atlas_poster_options(program, entry.seed, size);
  // The names are compared first, so the PNG is checked only for a first picture whose line names
  // the expected poster.
  return entry.picture == 1 && entry.poster == poster.out && entry.poster == poster_file_of(entry.file) &&
         png_shows_poster(dir / entry.poster, size, entry.poster_crc32, poster.text_chunks(entry.trial));
}

}  // namespace gallery
