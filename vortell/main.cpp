// vortell in a window: random symmetric attractors until a key is pressed.
#include "clock.h"
#include "end_signals.h"
#include "program_runner.h"
#include "vortell.h"
#include "window_options.h"
#include "window_screen.h"
#include "vortell_title.h"

int main(int argc, char** argv) {
  svc::catch_end_signals();
  const svc::WindowCommand command = svc::read_window_command(
      {"vortell", "vortell: random symmetric strange attractors of quadratic maps, in a window",
       "Any key ends it."},
      argc, argv);
  if (!command.options) return command.exit_now();
  // The time of day is read once, so the seed and the window title agree.
  const svc::FixedClock clock(command.options->clock);
  svc::WindowScreen screen("vortell", command.options->place, command.options->pacing("vortell"));
  vortell::WindowTitle title(screen, clock.time_of_day());
  vortell::Vortell program(screen, clock, &title);
  return svc::run_program(program, screen, "vortell");
}
