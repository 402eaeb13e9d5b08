/*
 * Writes one UTF-8 title to a window's legacy and EWMH name properties, directly through Xlib on
 * SDL's own display connection.
 */
#include "window/x_title.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace window {

void set_x_window_title(SDL_Window* window, const std::string& utf8) {
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo fails unless the caller's version is filled in first.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  const Window w = info.info.x11.window;
  char* list[] = {const_cast<char*>(utf8.c_str())};
  XTextProperty name{};
  // A positive result counts unconvertible characters, but the property is still made; only
  // negative results leave nothing to set or free.
  if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &name) >= Success) {
    XSetWMName(display, w, &name);
    XSetWMIconName(display, w, &name);
    XFree(name.value);
  }
  const Atom utf8_string = XInternAtom(display, "UTF8_STRING", False);
  for (const char* property : {"_NET_WM_NAME", "_NET_WM_ICON_NAME"})
    XChangeProperty(display, w, XInternAtom(display, property, False), utf8_string, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
  XFlush(display);
}

}  // namespace window
