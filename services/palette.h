#pragma once
// Palette entries: R + 256·G + 65536·B, each component 0–63.
#include <array>
#include <cstdint>

namespace svc {

inline constexpr int kPaletteSize = 256;
using PaletteEntries = std::array<std::int32_t, kPaletteSize>;

inline constexpr std::int32_t palette_entry(int red, int green, int blue) {
  return red + 256 * green + 65536 * blue;
}
inline constexpr int red_of(std::int32_t e) { return e & 0xFF; }
inline constexpr int green_of(std::int32_t e) { return (e >> 8) & 0xFF; }
inline constexpr int blue_of(std::int32_t e) { return (e >> 16) & 0xFF; }

// A component of 0–63 as the 8 bits of 0–255 that a window and a PNG show,
// rounded to nearest: 63 → 255, 32 → 130, 1 → 4.
inline constexpr std::uint8_t component_8bit(int v) { return static_cast<std::uint8_t>((v * 255 + 31) / 63); }

// −1 (keep the register) or three components of 0–63 and no other bit.
inline constexpr bool is_loadable_entry(std::int32_t e) { return e == -1 || (e & ~0x3F3F3F) == 0; }

// The display's palette at mode entry and after reset_palette.
const PaletteEntries& default_palette();

}  // namespace svc
