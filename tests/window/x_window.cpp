// X11 helpers for the window tests.
//   x_window create W H   creates a W × H top-level window (the way a
//                         screensaver makes the window its program draws in),
//                         prints its id (0x…) and keeps it until ended;
//   x_window cursor WID   moves the pointer to the middle of window WID and
//                         says whether a cursor shows there: exit 0 when it is
//                         hidden (every pixel of the cursor image transparent),
//                         1 when one shows.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

int create(Display* display, int width, int height) {
  const int screen = DefaultScreen(display);
  const Window w = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, width, height, 0,
                                       BlackPixel(display, screen), WhitePixel(display, screen));
  // A saver owns the keys and buttons of its window.
  XSelectInput(display, w, KeyPressMask | ButtonPressMask | ExposureMask | StructureNotifyMask);
  XStoreName(display, w, "x_window");
  XMapWindow(display, w);
  XSync(display, False);
  std::printf("0x%lx\n", w);
  std::fflush(stdout);
  for (XEvent e;;) XNextEvent(display, &e);
}

int cursor(Display* display, Window w) {
  XWindowAttributes a;
  if (!XGetWindowAttributes(display, w, &a)) return 2;
  XWarpPointer(display, None, w, 0, 0, 0, 0, a.width / 2, a.height / 2);
  XSync(display, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  int event_base, error_base;
  if (!XFixesQueryExtension(display, &event_base, &error_base)) {
    std::fprintf(stderr, "error: the display has no XFIXES\n");
    return 2;
  }
  XFixesCursorImage* image = XFixesGetCursorImage(display);
  if (!image) return 2;
  int shown = 0;
  for (int i = 0; i < image->width * image->height; ++i)
    if (image->pixels[i] >> 24) ++shown;
  std::printf("cursor %dx%d, %d pixels shown\n", image->width, image->height, shown);
  XFree(image);
  return shown ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string verb = argc > 1 ? argv[1] : "";
  if (!((verb == "create" && argc == 4) || (verb == "cursor" && argc == 3))) {
    std::fprintf(stderr, "usage: x_window create W H | x_window cursor WINDOW_ID\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "error: cannot open the display\n");
    return 1;
  }
  if (verb == "create") return create(display, std::atoi(argv[2]), std::atoi(argv[3]));
  return cursor(display, std::strtoul(argv[2], nullptr, 0));
}
