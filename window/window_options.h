#pragma once
// The command line both window programs share:
//   PROGRAM [--clock HH:MM:SS.CC | --seed N] [--pace F] [--hold SECONDS]
//           [--resolution screen|full] [--fullscreen] [--root] [--window-id ID]
//           [--help] [--version]
// and the screensaver's environment: --window-id (as xscreensaver-settings runs
// its preview) or else XSCREENSAVER_WINDOW (as the daemon runs its programs)
// names the X window to draw in, --root the root window. (The old programs
// took no arguments: docs/behaviour-notes.md.)
#include <optional>
#include <string>
#include <vector>

#include "frontend/command_exit.h"
#include "frontend/program_description.h"
#include "frontend/seeds.h"  // run_label
#include "services/clock.h"
#include "window/window_screen.h"

namespace window {

struct WindowOptions {
  svc::TimeOfDay clock;  // the time of day that seeds the run (its seed: seed_of(clock))
  WindowPlace place;
  double pace = 1;          // the drawing's speed, as a factor of the old machine's
  double hold_seconds = 2;  // a finished picture's least time on view
  // Each picture drawn again at the window's own pixel size, following the
  // 320 × 200 screen's run; else the screen itself, scaled.
  bool full_resolution = false;

  // The program's pacing profile at this pace and hold.
  svc::PacingProfile pacing(const svc::PacingProfile& program) const;
};

// What the command line asks for: a run with `options`, or else an exit at
// once with `status`, after `out` (help, version) on standard output and
// `error` (one line) on standard error.
struct WindowCommand : svc::CommandExit {
  std::optional<WindowOptions> options;
};

// Reads the arguments (without the command name); --help gives the program's
// name, help line and what ends it. `saver_window` is the value of
// XSCREENSAVER_WINDOW (null when unset); `now` gives the clock when neither
// --clock nor --seed does.
WindowCommand read_window_command(const svc::ProgramDescription& program, const std::vector<std::string>& args,
                                  const char* saver_window, const svc::Clock& now);
// The same from main's arguments, the environment and the system clock.
WindowCommand read_window_command(const svc::ProgramDescription& program, int argc, char** argv);

}  // namespace window
