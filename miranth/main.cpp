// miranth in a window: random neural-network attractors until Escape is read
// at a trial start.
#include "clock.h"
#include "end_signals.h"
#include "miranth.h"
#include "program_runner.h"
#include "window_options.h"
#include "window_screen.h"
#include "miranth_title.h"

int main(int argc, char** argv) {
  svc::catch_end_signals();
  const svc::WindowCommand command = svc::read_window_command(
      {"miranth", "miranth: random strange attractors of small neural networks, in a window",
       "Escape ends it after the trial on view."},
      argc, argv);
  if (!command.options) return command.exit_now();
  // The time of day is read once, so the seed and the window title agree.
  const svc::FixedClock clock(command.options->clock);
  svc::WindowScreen screen("miranth", command.options->place, command.options->pacing("miranth"));
  miranth::WindowTitle title(screen, clock.time_of_day());
  miranth::Miranth program(screen, clock, &title);
  return svc::run_program(program, screen, "miranth");
}
