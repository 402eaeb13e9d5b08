// vortell in a window: random symmetric attractors until a key is pressed.
#include <iostream>

#include "clock.h"
#include "program_runner.h"
#include "vortell.h"
#include "window_screen.h"
#include "window_title.h"

int main(int argc, char**) {
  if (argc > 1) {
    std::cerr << "usage: vortell (no arguments; any key ends it)\n";
    return 2;
  }
  // The time of day is read once, so the seed and the window title agree.
  const svc::FixedClock clock(svc::SystemClock().time_of_day());
  svc::WindowScreen screen("vortell");
  vortell::WindowTitle title(screen, clock.time_of_day());
  vortell::Vortell program(screen, clock, &title);
  return svc::run_program(program, screen, "vortell");
}
