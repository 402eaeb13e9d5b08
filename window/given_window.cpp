#include "window/given_window.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <charconv>
#include <cstdio>

namespace window {
namespace {

int x_error = 0;
extern "C" int note_x_error(Display*, XErrorEvent* e) {
  x_error = e->error_code;
  return 0;
}

std::string hex_id(unsigned long id) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%lx", id);
  return text;
}

}  // namespace

std::optional<unsigned long> parse_window_id(const std::string& text) {
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const char* begin = text.data() + (hex ? 2 : 0);
  const char* end = text.data() + text.size();
  unsigned long id = 0;
  const auto [stop, error] = std::from_chars(begin, end, id, hex ? 16 : 10);
  if (begin == end || error != std::errc() || stop != end || id == 0) return std::nullopt;
  return id;
}

GivenWindow find_given_window(std::optional<unsigned long> id) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return {0, std::string("no display: cannot open display ") + XDisplayName(nullptr)};
  GivenWindow given{id ? *id : DefaultRootWindow(display), ""};
  // A window that is not there is an X error, reported here rather than by
  // the default handler, which would end the process.
  x_error = 0;
  const auto previous = XSetErrorHandler(note_x_error);
  XWindowAttributes attributes;
  const Status found = XGetWindowAttributes(display, given.id, &attributes);
  XSync(display, False);
  XSetErrorHandler(previous);
  if (!found || x_error) given.problem = "no window " + hex_id(given.id) + " to draw in on display " + DisplayString(display);
  XCloseDisplay(display);
  return given;
}

void follow_given_window(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, info.info.x11.window, &attributes)) return;
  // Not the keys or buttons: those belong to the saver.
  XSelectInput(display, info.info.x11.window, attributes.your_event_mask | StructureNotifyMask | ExposureMask);
  // SDL has no event of its own for a window destroyed by another client.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool is_destruction_of(const SDL_Event& e, unsigned long id) {
  if (e.type != SDL_SYSWMEVENT || !e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11) return false;
  const XEvent& x = e.syswm.msg->msg.x11.event;
  return x.type == DestroyNotify && x.xdestroywindow.window == id;
}

}  // namespace window
