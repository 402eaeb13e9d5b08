#pragma once
// What vouches for a poster of an atlas: its catalogue line's CRC-32 of the
// poster's pixels, checked against the PNG itself, decoded, with its size
// and the text chunks that name it, so that a truncated, garbled or replaced
// poster is found.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gallery/poster_size.h"

namespace gallery {

// True when `png` is a whole 8-bit RGB PNG of `size`, whose rows, as the file
// holds them, have the CRC-32 `crc32` (8 lowercase hex digits) and whose text
// chunks are `text`, in that order.
bool png_shows_poster(const std::filesystem::path& png, const PosterSize& size, std::string_view crc32,
                      const std::vector<std::pair<std::string, std::string>>& text);

}  // namespace gallery
