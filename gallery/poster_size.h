#pragma once
// A poster's size as the command lines and an atlas's files write it: WxH,
// such as 3840x2160; and where an atlas keeps the posters of its pictures.
#include <optional>
#include <string>

namespace gallery {

inline constexpr int kLargestPosterSide = 1000000;

struct PosterSize {
  int width = 0, height = 0;
  friend bool operator==(const PosterSize&, const PosterSize&) = default;
};

// "WxH" of two whole numbers from 1 to kLargestPosterSide; nothing otherwise.
std::optional<PosterSize> parse_poster_size(const std::string& text);

// "3840x2160", as parse_poster_size reads it.
std::string poster_size_text(const PosterSize& size);

// The atlas's directory of posters, and the poster of the picture in `file`
// there: posters/vortell-seed-00042-picture-0001.png.
inline constexpr const char* kPosterDir = "posters";
inline std::string poster_file_of(const std::string& file) { return std::string(kPosterDir) + "/" + file; }

}  // namespace gallery
