#pragma once
// The X window a screensaver gives its program to draw in: xscreensaver names
// it in XSCREENSAVER_WINDOW, or the program draws in the root window.
#include <SDL.h>

#include <optional>
#include <string>

namespace window {

// The window's id as XSCREENSAVER_WINDOW writes it: decimal or 0x-hex,
// not 0 (nullopt for anything else).
std::optional<unsigned long> parse_window_id(const std::string& text);

struct GivenWindow {
  unsigned long id = 0;
  std::string problem;  // empty when the window is there to draw in
};

// Looks for window `id` (none: the root window) on the display DISPLAY names.
GivenWindow find_given_window(std::optional<unsigned long> id);

// SDL follows a window it did not create only for the events it is sent:
// asks for the window's size changes, exposures and destruction on SDL's own
// connection, and has SDL pass X's events on (SDL_SYSWMEVENT).
void follow_given_window(SDL_Window* window);

// Whether `e` is X's news that window `id` was destroyed.
bool is_destruction_of(const SDL_Event& e, unsigned long id);

}  // namespace window
