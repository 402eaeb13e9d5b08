#pragma once
// The posters of an atlas (--poster-size WxH): the poster of each seed's
// first picture, drawn by the poster command's drawing at its default
// density, with its text chunks, into DIR/posters/ under the picture's name.
// The picture's catalogue line names the file ("poster") and the CRC-32 of
// its pixels ("poster_crc32"); a seed whose run faults before its first
// picture has none.
#include <filesystem>
#include <string>

#include "gallery/atlas_reader.h"
#include "gallery/poster_options.h"
#include "gallery/poster_size.h"

namespace gallery {

// The poster command that writes the poster of `seed`'s first picture: its
// --out is relative to the atlas's directory, so that the text chunk names
// the same command in every shard and joined atlas.
PosterOptions atlas_poster_options(const std::string& program, long long seed, const PosterSize& size);

// True when `entry`, a first picture's line, names its poster and the PNG in
// `dir` is that poster whole (poster_check.h).
bool poster_vouched_for(const std::filesystem::path& dir, const std::string& program, const CatalogueEntry& entry,
                        const PosterSize& size);

}  // namespace gallery
