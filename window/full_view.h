#pragma once
// A drawing at the window's own pixel size shown in its surface.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace window {

// Shows `colours` (the surface's W·H·3 components of 8 bits, rows from the
// top) in the window; nothing when they are of another size. `packed` holds
// them on their way, kept from frame to frame.
void show_colours(SDL_Window* window, SDL_Surface* surface, const std::vector<std::uint16_t>& colours,
                  std::vector<std::uint8_t>& packed);

}  // namespace window
