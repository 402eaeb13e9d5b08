// X11 helpers for the window tests.
//   x_window create W H   creates a W × H top-level window (the way a
//                         screensaver makes the window its program draws in),
//                         prints its id (0x…) and keeps it until ended;
//   x_window cursor WID   moves the pointer to the middle of window WID and
//                         says whether a cursor shows there: exit 0 when it is
//                         hidden (every pixel of the cursor image transparent),
//                         1 when one shows;
//   x_window names WID    prints the window's two titles as a window manager
//                         reads them, one line each: "_NET_WM_NAME TYPE TEXT"
//                         (the property's own bytes) and "WM_NAME TYPE TEXT"
//                         (decoded from its type, STRING as Latin-1 or
//                         COMPOUND_TEXT, into UTF-8); TYPE "none" when absent.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <X11/Xutil.h>

#include <chrono>
#include <clocale>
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

std::string atom_name(Display* display, Atom atom) {
  if (atom == None) return "none";
  char* name = XGetAtomName(display, atom);
  std::string text = name ? name : "?";
  if (name) XFree(name);
  return text;
}

int names(Display* display, Window w) {
  // UTF-8 text whatever the caller's locale, to print the decoded WM_NAME.
  if (!std::setlocale(LC_CTYPE, "C.UTF-8")) return 2;
  const Atom net_wm_name = XInternAtom(display, "_NET_WM_NAME", False);
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, w, net_wm_name, 0, 1024, False, AnyPropertyType, &type, &format, &count, &after,
                         &data) != Success)
    return 2;
  std::printf("_NET_WM_NAME %s %.*s\n", atom_name(display, type).c_str(), static_cast<int>(count),
              data ? reinterpret_cast<const char*>(data) : "");
  if (data) XFree(data);
  XTextProperty property{};
  std::string text;
  if (XGetWMName(display, w, &property) && property.value) {
    char** list = nullptr;
    int items = 0;
    if (Xutf8TextPropertyToTextList(display, &property, &list, &items) >= Success && items > 0) text = list[0];
    if (list) XFreeStringList(list);
  }
  std::printf("WM_NAME %s %s\n", atom_name(display, property.value ? property.encoding : None).c_str(), text.c_str());
  if (property.value) XFree(property.value);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string verb = argc > 1 ? argv[1] : "";
  if (!((verb == "create" && argc == 4) || ((verb == "cursor" || verb == "names") && argc == 3))) {
    std::fprintf(stderr, "usage: x_window create W H | x_window cursor WINDOW_ID | x_window names WINDOW_ID\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "error: cannot open the display\n");
    return 1;
  }
  if (verb == "create") return create(display, std::atoi(argv[2]), std::atoi(argv[3]));
  if (verb == "names") return names(display, std::strtoul(argv[2], nullptr, 0));
  return cursor(display, std::strtoul(argv[2], nullptr, 0));
}
