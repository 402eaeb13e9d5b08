#include "window/x_errors.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "frontend/end_signals.h"

namespace window {
namespace {

std::string program_name = "?";
unsigned long given = 0;

// Ends the process with `line` (after "PROGRAM: "). _Exit, not exit: an exit
// handler or destructor that spoke to the lost server would call the handler
// again.
[[noreturn]] void end_with(const std::string& line) {
  end_by_the_signal();
  std::fprintf(stderr, "%s: %s\n", program_name.c_str(), line.c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

std::string display_name() { return XDisplayName(nullptr); }

std::string hex(unsigned long id) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%lx", id);
  return text;
}

extern "C" int on_x_error(Display* display, XErrorEvent* e) {
  if (given && e->resourceid == given && (e->error_code == BadWindow || e->error_code == BadDrawable))
    given_window_lost();
  char text[160] = "";
  XGetErrorText(display, e->error_code, text, sizeof text);
  end_with("the X server refused request " + std::to_string(e->request_code) + " (" + text + ") on display " +
           display_name());
}

// Xlib calls this when the connection breaks, and ends the process itself if
// it returns.
extern "C" int on_io_error(Display*) { end_with("lost the connection to display " + display_name()); }

}  // namespace

void handle_x_errors(std::string_view program, unsigned long given_window) {
  program_name = program;
  given = given_window;
  XSetErrorHandler(on_x_error);
  XSetIOErrorHandler(on_io_error);
}

void given_window_lost() {
  end_with("the window " + hex(given) + " it drew in was destroyed (display " + display_name() + ")");
}

}  // namespace window
