/*
 * Converts a poster size between its WxH text and a pair of whole numbers, with parsing yielding
 * nothing on bad input.
 */
#include "gallery/poster_size.h"

#include "frontend/number_text.h"

namespace gallery {

std::optional<PosterSize> parse_poster_size(const std::string& text) {
  // The first x splits, so 3x4x5 leaves 4x5 as the height's text.
  const auto x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  const auto width = svc::whole_number(text.substr(0, x), 1, kLargestPosterSide);
  const auto height = svc::whole_number(text.substr(x + 1), 1, kLargestPosterSide);
  if (!width || !height) return std::nullopt;
  return PosterSize{static_cast<int>(*width), static_cast<int>(*height)};
}

std::string poster_size_text(const PosterSize& size) {
  return std::to_string(size.width) + "x" + std::to_string(size.height);
}

}  // namespace gallery
