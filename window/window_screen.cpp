#include "window/window_screen.h"

#include <SDL.h>
#include <langinfo.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <thread>
#include <vector>

#include "frontend/end_signals.h"
#include "frontend/program_runner.h"  // NoWindow
#include "window/fault_display.h"
#include "window/full_view.h"
#include "window/given_window.h"
#include "window/pc_keys.h"
#include "window/window_canvas.h"
#include "window/x_errors.h"
#include "window/x_title.h"

namespace window {
namespace {

using Seconds = std::chrono::duration<double>;
double now_seconds() {
  return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// pace() runs once every this many pixel reads: often enough to keep the
// picture growing smoothly, rarely enough to cost nothing on the hot path.
constexpr std::uint32_t kReadsPerPace = 16;

// SDL's X driver converts the window title from the locale's character set:
// in the C locale the UTF-8 title goes out as Latin-1 bytes (WM_NAME) and
// without _NET_WM_NAME. The title is UTF-8, so the characters are, from the
// user's locale when it is a UTF-8 one. Only LC_CTYPE: numbers are untouched.
void use_utf8_characters() {
  const char* chosen = std::setlocale(LC_CTYPE, "");
  if (!chosen || std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
}

bool set(const char* name) { return std::getenv(name) && *std::getenv(name); }

// A display to open: X or Wayland when the session has one, or the driver the
// user names in SDL_VIDEODRIVER. SDL's own fallbacks (an invisible off-screen
// window) would let a program run with nothing to see. A given window is
// always an X window.
bool choose_video_driver(WindowPlace::Kind kind) {
  if (kind == WindowPlace::Kind::given_window) return set("DISPLAY") && SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  if (set("SDL_VIDEODRIVER")) return true;
  if (set("DISPLAY")) return SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  if (set("WAYLAND_DISPLAY")) return SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland");
  return false;
}

}  // namespace

struct WindowScreen::Window {
  SDL_Window* window = nullptr;
  std::unique_ptr<WindowCanvas> canvas;
  PcKeyReader keys;
  bool full_on_view = false;  // the window shows the full drawing, not the screen
  bool full_stale = false;    // and must show it again (exposed, resized)
  std::vector<std::uint8_t> full_packed;

  ~Window() {
    canvas.reset();
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

WindowScreen::WindowScreen(std::string program_name, WindowPlace place, svc::PacingProfile profile)
    : program_name_(std::move(program_name)), place_(std::move(place)), title_(program_name_), pacer_(profile, *this) {}

WindowScreen::~WindowScreen() = default;

void WindowScreen::set_title(std::string_view detail) {
  title_ = program_name_;
  if (!detail.empty()) {
    title_ += " \xE2\x80\x94 ";  // an em dash
    title_ += detail;
  }
  // A given window's title is its owner's.
  if (window_ && place_.kind != WindowPlace::Kind::given_window) show_title();
}

void WindowScreen::show_title() {
  SDL_SetWindowTitle(window_->window, title_.c_str());
  set_x_window_title(window_->window, title_);
}

void WindowScreen::set_graphics_mode() {
  svc::Screen::set_graphics_mode();
  if (!window_) open_window();
  pacer_.restart();
  present();
}

void WindowScreen::open_window() {
  if (end_signalled()) close_and_end();
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // end_signals.h has its own
  if (!choose_video_driver(place_.kind)) no_window("no display: DISPLAY is not set");
  use_utf8_characters();
  std::optional<GivenWindow> given;
  if (place_.kind == WindowPlace::Kind::given_window) {
    given = find_given_window(place_.x_window);
    if (!given->problem.empty()) no_window(given->problem);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    // SDL says "x11 not available" when the X display does not answer.
    if (set("DISPLAY") && !set("SDL_VIDEODRIVER"))
      no_window(std::string("no display: cannot open display ") + std::getenv("DISPLAY") + " (" + SDL_GetError() + ")");
    no_window(std::string("no display: ") + SDL_GetError());
  }
  // On X the window's own surface goes to the display as it is (XShm), not
  // through a GL renderer: only the few changed blocks of each frame go out.
  // A Wayland window has no such surface: SDL keeps it in its renderer's texture.
  if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (given) given_window_ = given->id;
    handle_x_errors(program_name_, given_window_);
  }
  auto w = std::make_unique<Window>();

  // As large as fits comfortably: whole multiples of 320 × 240 up to 1280 × 960.
  int width = 1280, height = 960;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    const int k = std::clamp(std::min(usable.w * 9 / 10 / 320, usable.h * 9 / 10 / 240), 1, 4);
    width = 320 * k;
    height = 240 * k;
  }
  SDL_DisplayMode mode;
  if (SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0) pacer_.set_frame_period(1.0 / mode.refresh_rate);

  switch (place_.kind) {
    case WindowPlace::Kind::own_window:
      w->window = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
      if (w->window) SDL_SetWindowMinimumSize(w->window, 480, 360);  // where the fault report still fits
      break;
    case WindowPlace::Kind::fullscreen: {
      // The window manager makes it full screen; where there is none, the
      // window is placed over the whole screen to begin with.
      SDL_Rect screen{0, 0, width, height};
      SDL_GetDisplayBounds(0, &screen);
      w->window = SDL_CreateWindow(title_.c_str(), screen.x, screen.y, screen.w, screen.h,
                                   SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_ALLOW_HIGHDPI);
      SDL_ShowCursor(SDL_DISABLE);
      break;
    }
    case WindowPlace::Kind::given_window:
      w->window = SDL_CreateWindowFrom(reinterpret_cast<const void*>(given->id));
      if (w->window) follow_given_window(w->window);
      break;
  }
  if (!w->window || !SDL_GetWindowSurface(w->window))
    no_window(std::string("cannot open a window: ") + SDL_GetError());  // ~Window undoes the rest
  w->canvas = std::make_unique<WindowCanvas>(w->window);
  // The keys of a given window are the screensaver's.
  if (place_.kind != WindowPlace::Kind::given_window) SDL_StartTextInput();
  window_ = std::move(w);
  if (place_.kind != WindowPlace::Kind::given_window) show_title();
  palette_changed();
  set_pace_interval(kReadsPerPace);
  if (end_signalled()) close_and_end();
}

void WindowScreen::no_window(std::string_view why) { throw NoWindow{std::string(why)}; }

void WindowScreen::close_window() {
  window_.reset();
  set_pace_interval(0xFFFFFFFFu);
}

void WindowScreen::clear_screen() {
  if (window_) pacer_.on_clear();
  if (full_) full_->cleared();
  svc::Screen::clear_screen();
}

std::string WindowScreen::poll_key() {
  if (window_) pacer_.on_poll();
  if (keys_.empty()) return {};
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  pacer_.on_key_taken();
  return key;
}

void WindowScreen::end_program() {
  close_window();
  throw svc::ProgramEnded{};
}

void WindowScreen::pace() {
  svc::Screen::pace();
  if (window_) pacer_.on_reads(kReadsPerPace);
}

void WindowScreen::palette_changed() {
  if (window_) window_->canvas->invalidate();
}

double WindowScreen::now() { return now_seconds(); }

void WindowScreen::sleep(double seconds) { std::this_thread::sleep_for(Seconds(seconds)); }

// A plain sleep, not SDL_WaitEventTimeout: during that wait SDL answers each
// event it queues with a wake-up event sent to the window on a second X
// connection, which can reach the server after the program has destroyed the
// window (a key ends the program), and Xlib then ends the process with an X
// error. The hold looks at the window at least every Pacer::kHoldLook.
void WindowScreen::wait_for_event(double seconds) { SDL_Delay(static_cast<Uint32>(seconds * 1000) + 1); }

// Closing the window or a signal ends the program at once, besides its keys
// (docs/behaviour-notes.md).
void WindowScreen::refresh() {
  if (pump_events() || end_signalled()) close_and_end();
  present();
}

bool WindowScreen::pump_events() {
  bool closed = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) closed = true;
    if (given_window_ && is_destruction_of(e, given_window_)) given_window_lost();
    if (e.type == SDL_WINDOWEVENT) {
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) closed = true;
      window_->canvas->invalidate();  // resized, exposed, restored …
      window_->full_stale = true;
    }
    if (auto key = window_->keys.on_event(e); key && place_.kind != WindowPlace::Kind::given_window)
      keys_.push_back(std::move(*key));
  }
  return closed;
}

void WindowScreen::close_and_end() {
  close_window();
  throw svc::ProgramEnded{};
}

// Shows what changed on the screen since it was last shown, or the full
// drawing while it has a trial on view.
void WindowScreen::present() {
  if (!window_) return;
  if (full_ && full_->on_view()) {
    present_full_drawing();
    return;
  }
  if (window_->full_on_view) {
    window_->full_on_view = false;
    window_->canvas->invalidate();
  }
  window_->canvas->show(pixels(), registers());
}

// Only while a frame can draw it: a window with no surface shows nothing.
bool WindowScreen::finishing_picture() {
  return window_ && full_ && full_->finishing() && SDL_GetWindowSurface(window_->window) != nullptr;
}

void WindowScreen::present_full_drawing() {
  SDL_Surface* s = SDL_GetWindowSurface(window_->window);
  if (!s) return;
  const bool changed = full_->frame(s->w, s->h);
  if (changed || window_->full_stale || !window_->full_on_view) {
    show_colours(window_->window, s, full_->colours(), window_->full_packed);
    window_->full_on_view = true;
    window_->full_stale = false;
  }
}

void WindowScreen::fault_stop(const svc::Fault& fault, std::string_view program) {
  const std::string report = svc::fault_report(fault, program);
  if (!window_) {
    // No screen waits for a key: the terminal gets the fault's line alone,
    // without the prompt, and the program exits at once (docs/behaviour-notes.md).
    std::cerr << report.substr(0, report.find('\n') + 1) << std::flush;
    return;
  }
  std::cerr << report << std::flush;
  wait_for_answer(report_lines(report));
  close_window();
}

void WindowScreen::show_until_answered(const std::vector<std::string>& lines) {
  set_graphics_mode();
  wait_for_answer(lines);
  close_window();
}

// Shows `lines` over the screen until a key or a close; a signal ends the
// program. The window is drawn again only when it needs it (resized, exposed).
void WindowScreen::wait_for_answer(const std::vector<std::string>& lines) {
  const auto show = [&] { window_->canvas->show_with_report(pixels(), registers(), lines); };
  // A short pause, then the keys already waiting are discarded; one more key
  // (or closing the window) ends the wait, and a signal ends the program.
  bool closed = false;
  for (const double until = now_seconds() + 0.3; !closed && now_seconds() < until;) {
    closed = pump_events();
    if (end_signalled()) close_and_end();
    show();
    SDL_Delay(20);
  }
  keys_.clear();
  while (!closed && keys_.empty()) {
    SDL_Delay(50);  // not SDL_WaitEventTimeout: see wait_for_event
    closed = pump_events();
    if (end_signalled()) close_and_end();
    show();
  }
}

}  // namespace window
