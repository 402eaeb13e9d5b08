#pragma once
// The screen shown in a real window (SDL2): the 320 × 200 screen on a 4:3
// monitor's shape, keys from the keyboard, and the pace of the computer these
// programs were made for. The programs never see the pace: each pixel read and
// key poll costs a fixed share of virtual time, and when that runs ahead of
// real time the window presents a frame and sleeps. The window is its own, the
// whole screen, or one a screensaver gives (WindowPlace).
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "screen.h"


namespace svc {

// Virtual time charged per operation, chosen per program so that a complete
// picture draws in 5–10 s; the hold keeps a finished picture on view.
struct PacingProfile {
  double seconds_per_read = 0;  // each read_pixel
  double seconds_per_poll = 0;  // each poll_key
  double hold_seconds = 2.0;    // a finished picture's least time on view
  // A picture counts as finished once this many pixels were read since the
  // clear; one with fewer was abandoned early and is not held.
  std::uint64_t hold_after_reads = 100000;
  // Also hold at a key poll (for a program that polls only between pictures,
  // so that a key pressed during the hold is answered at once).
  bool hold_at_poll = false;
};

// Where the screen is shown.
struct WindowPlace {
  enum class Kind {
    own_window,    // a window of its own, resizable
    fullscreen,    // the whole screen of the display, no mouse cursor over it
    given_window,  // an X window a screensaver gives: no keys, no title of its own
  };
  Kind kind = Kind::own_window;
  // For given_window, the X window to draw in; none: the root window.
  std::optional<unsigned long> x_window;
};

// The profile for a program by name ("vortell", "miranth"; others get a default).
PacingProfile pacing_profile_for(std::string_view program_name);

class WindowScreen : public Screen {
 public:
  explicit WindowScreen(std::string program_name, WindowPlace place = {});
  WindowScreen(std::string program_name, WindowPlace place, PacingProfile profile);
  ~WindowScreen() override;

  // Opens the window (or, with no display, says why on standard error and
  // stops with "Illegal function call"). SIGTERM or SIGINT, after
  // catch_end_signals, ends the program here or at any later pace or wait.
  void set_graphics_mode() override;
  void clear_screen() override;
  std::string poll_key() override;
  [[noreturn]] void end_program() override;
  // The report on standard error and in the window, which stays until a key
  // or a close; a signal ends the program there (ProgramEnded). In a window
  // it was given (a screensaver's, the root window) no key or close comes, so
  // the report stays until the program is ended, as xscreensaver ends it.
  void fault_stop(const Fault& fault, std::string_view program) override;

  // The title becomes "PROGRAM — DETAIL" (just PROGRAM when empty).
  void set_title(std::string_view detail);

 protected:
  void pace() override;
  void palette_changed() override;

 private:
  struct Window;  // the SDL side, absent until set_graphics_mode

  void open_window();
  [[noreturn]] void no_window(std::string_view why);
  void close_window();
  void show_title();
  [[noreturn]] void close_and_end();
  void restart_clock();
  void charge(double seconds);
  void catch_up();
  bool finished_picture_on_view() const;
  void hold_picture();
  bool pump_events();  // true when the window was closed
  void present();

  std::string program_name_;
  WindowPlace place_;
  std::string title_;
  PacingProfile profile_;
  std::unique_ptr<Window> window_;
  std::deque<std::string> keys_;
  double virtual_time_ = 0;    // where the pace has got to, in steady-clock seconds
  double pending_ = 0;         // charged but not yet added to virtual_time_
  double last_read_time_ = 0;  // virtual time of the last pixel read (drawing)
  std::uint64_t reads_since_clear_ = 0;
  bool held_ = false;          // the picture on view has had its hold
  bool key_since_clear_ = false;
};

}  // namespace svc
