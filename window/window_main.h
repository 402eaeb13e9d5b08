#pragma once
// A window program's whole main: its command line, then Program on a window
// screen, with the title that names the run and what is on view, until it
// ends. The time of day is read once, so the seed and the title agree. A
// refused command line is shown in the window it names too (refused_command.h).
// At full resolution the program's trials are drawn again as Systems
// (trial_drawing.h), the title told of them as before.
#include <cstdlib>

#include "frontend/end_signals.h"
#include "frontend/program_description.h"
#include "frontend/program_runner.h"
#include "frontend/run_title.h"
#include "frontend/trial_drawing.h"
#include "services/clock.h"
#include "window/refused_command.h"
#include "window/window_options.h"
#include "window/window_screen.h"

namespace window {

template <class Program, class System>
int run_in_window(const svc::ProgramDescription& program, int argc, char** argv) {
  catch_end_signals();
  const WindowCommand command = read_window_command(program, argc, argv);
  if (!command.options) {
    const int status = command.exit_now();
    const std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
    const auto place = status == 2 ? refusal_window(args, std::getenv("XSCREENSAVER_WINDOW")) : std::nullopt;
    return place ? show_refusal(std::string(program.name), *place, command.error) : status;
  }
  const svc::FixedClock clock(command.options->clock);
  WindowScreen screen(std::string(program.name), command.options->place, command.options->pacing(program.pacing));
  RunTitle<WindowScreen> title(screen, clock.time_of_day(), program.title);
  svc::TrialDrawing<Program, System> drawing(&title, svc::kMostDrawingAFrame, svc::DrawnWhen::from_first_view);
  const bool full = command.options->full_resolution;
  Program run(screen, clock, full ? static_cast<svc::TrialObserver*>(&drawing) : &title);
  drawing.program = &run;
  if (full) screen.show_full_resolution(&drawing);
  return run_program(run, screen, program.name);
}

}  // namespace window
