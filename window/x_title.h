#pragma once
// A window's title as X window managers read it, from UTF-8 text: WM_NAME in
// the standard encodings (STRING when Latin-1 holds it, else COMPOUND_TEXT)
// and _NET_WM_NAME as UTF8_STRING. SDL's own WM_NAME follows the C library's
// locale and may carry another encoding's name, or raw bytes as Latin-1.
#include <SDL.h>

#include <string>

namespace window {

// Does nothing for a window that is not on X.
void set_x_window_title(SDL_Window* window, const std::string& utf8);

}  // namespace window
