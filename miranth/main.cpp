// miranth in a window: random neural-network attractors until Escape is read
// at a trial start.
#include <iostream>

#include "clock.h"
#include "miranth.h"
#include "program_runner.h"
#include "window_screen.h"
#include "window_title.h"

int main(int argc, char**) {
  if (argc > 1) {
    std::cerr << "usage: miranth (no arguments; Escape ends it)\n";
    return 2;
  }
  // The time of day is read once, so the seed and the window title agree.
  const svc::FixedClock clock(svc::SystemClock().time_of_day());
  svc::WindowScreen screen("miranth");
  miranth::WindowTitle title(screen, clock.time_of_day());
  miranth::Miranth program(screen, clock, &title);
  title.program = &program;
  return svc::run_program(program, screen, "miranth");
}
