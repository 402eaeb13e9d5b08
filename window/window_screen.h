#pragma once
// The screen shown in a real window (SDL2): the 320 × 200 screen on a 4:3
// monitor's shape, keys from the keyboard, and the pace of the computer these
// programs were made for (Pacer), which the programs never see. The window is
// its own, the whole screen, or one a screensaver gives (WindowPlace).
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/pacer.h"
#include "frontend/trial_drawing.h"
#include "services/screen.h"


namespace window {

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

class WindowScreen : public svc::Screen, private PacerHost {
 public:
  // `profile`: the pace of the program's drawing (its description's, as the
  // command line sets pace and hold).
  WindowScreen(std::string program_name, WindowPlace place, svc::PacingProfile profile);
  ~WindowScreen() override;

  // Opens the window (or, with no display or no given window to draw in,
  // throws NoWindow, program_runner.h). SIGTERM or
  // SIGINT, after catch_end_signals, ends the program here or at any later
  // pace or wait; losing the display or the given window ends the process
  // (x_errors.h).
  void set_graphics_mode() override;
  void clear_screen() override;
  std::string poll_key() override;
  [[noreturn]] void end_program() override;
  // The report on standard error and in the window, which stays until a key
  // or a close; a signal ends the program there (ProgramEnded). With no
  // window open, only the fault's line, without "Hit any key", and no wait.
  // In a window it was given (a screensaver's, the root window) no key or
  // close comes, so the report stays until the program is ended, as
  // xscreensaver ends it.
  void fault_stop(const svc::Fault& fault, std::string_view program) override;

  // Opens the window and shows `lines` there, on black in the fault report's
  // place and font, until the window is closed or a key comes (neither comes
  // to a given window); a signal ends it with ProgramEnded.
  void show_until_answered(const std::vector<std::string>& lines);

  // The title becomes "PROGRAM — DETAIL" (just PROGRAM when empty).
  void set_title(std::string_view detail);

  // While `drawing` has a trial on view, the window shows it at the window's
  // own pixel size instead of the screen (which still decides everything).
  void show_full_resolution(svc::FullDrawing* drawing) { full_ = drawing; }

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
  bool pump_events();  // true when the window was closed
  void present();
  void present_full_drawing();
  void wait_for_answer(const std::vector<std::string>& lines);

  // PacerHost: the steady clock, sleeps and the window's events.
  double now() override;
  void sleep(double seconds) override;
  void wait_for_event(double seconds) override;
  void refresh() override;
  bool key_waiting() override { return !keys_.empty(); }
  bool finishing_picture() override;

  std::string program_name_;
  WindowPlace place_;
  unsigned long given_window_ = 0;  // the given window's X id, once open
  std::string title_;
  Pacer pacer_;
  std::unique_ptr<Window> window_;
  svc::FullDrawing* full_ = nullptr;
  std::deque<std::string> keys_;
};

}  // namespace window
