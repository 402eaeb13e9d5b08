#include "window/full_view.h"

namespace window {

void show_colours(SDL_Window* window, SDL_Surface* surface, const std::vector<std::uint16_t>& colours,
                  std::vector<std::uint8_t>& packed) {
  const int w = surface->w, h = surface->h;
  if (colours.size() != static_cast<std::size_t>(w) * h * 3) return;
  // As packed 24-bit RGB, which SDL converts to the surface's format in one pass.
  packed.assign(colours.begin(), colours.end());
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGB24, packed.data(), w * 3, surface->format->format, surface->pixels,
                    surface->pitch);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  SDL_UpdateWindowSurface(window);
}

}  // namespace window
