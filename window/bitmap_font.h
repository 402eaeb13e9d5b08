#pragma once
// The window's own 5 × 7 bitmap font for printable ASCII, used to draw the
// fault report in the window.
#include <array>
#include <cstdint>

namespace window {

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphHeight = 7;

// Row r (0 at the top) of a glyph: bit 4 is the leftmost column.
using Glyph = std::array<std::uint8_t, kGlyphHeight>;

// The glyph of a printable ASCII character (32–126); others draw as '?'.
const Glyph& glyph_of(char c);

}  // namespace window
