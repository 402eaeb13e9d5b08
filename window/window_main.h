#pragma once
// A window program's whole main: its command line, then Program on a window
// screen, with the title observer that names the run and the picture on view,
// until it ends. The time of day is read once, so the seed and the title agree.
#include "clock.h"
#include "end_signals.h"
#include "program_runner.h"
#include "window_options.h"
#include "window_screen.h"

namespace window {

// Title<WindowScreen> is the program's title observer, made from the screen
// and the run's clock.
template <class Program, template <class> class Title>
int run_in_window(const WindowProgram& program, int argc, char** argv) {
  catch_end_signals();
  const WindowCommand command = read_window_command(program, argc, argv);
  if (!command.options) return command.exit_now();
  const svc::FixedClock clock(command.options->clock);
  WindowScreen screen(std::string(program.name), command.options->place, command.options->pacing(program.name));
  Title<WindowScreen> title(screen, clock.time_of_day());
  Program run(screen, clock, &title);
  return run_program(run, screen, program.name);
}

}  // namespace window
