#pragma once
// Renders an atlas: the first pictures of every run of a range of seeds (or
// of a shard of it) into one directory, with its catalogue, its atlas.json
// and its pages. Every file is written beside its place and renamed there, and
// each finished seed's catalogue lines are kept (DIR/.seeds/NNNNN.jsonl, after
// its PNGs) until the catalogue holds them, so a run that was stopped renders
// only what is missing when it is run again (a seed is done when its lines are
// kept, or in the catalogue of an earlier complete run, and its PNGs are
// there) and ends with the same files as an uninterrupted run. A directory
// holds the pictures of one program, pictures a seed and scale
// (DIR/.seeds/render.json); ranges and shards of them may differ from run to
// run, but an atlas only grows: a finished atlas keeps every seed it held.
// It ends with one line on standard error naming its first page.
#include <string>

#include "gallery/atlas_reader.h"
#include "gallery/options.h"

namespace gallery {

// Runs the atlas `options` asks for (Command::atlas). Returns 0; a file that
// cannot be written, or a directory that holds another atlas, throws
// std::runtime_error with the reason. A seed whose run ends on a fault before
// its last picture has a fault line in the catalogue in place of that picture,
// and the run says on standard error how many seeds did.
int render_atlas(const Options& options);

// The atlas.json description of `options`.
AtlasInfo atlas_info_of(const Options& options);

// An atlas only grows: the atlas of the seeds `held` (in directory `dir`) and
// those `asked` for, one range and shard that holds exactly both. Throws
// std::runtime_error naming a seed that would be missing when there is none.
AtlasInfo grown_atlas(const AtlasInfo& held, const AtlasInfo& asked, const std::string& dir);

}  // namespace gallery
