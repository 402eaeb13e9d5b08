// miranth in a window: random neural-network attractors until Escape is read
// at a trial start.
#include <iostream>

#include "clock.h"
#include "miranth.h"
#include "program_runner.h"
#include "window_screen.h"

int main(int argc, char**) {
  if (argc > 1) {
    std::cerr << "usage: miranth (no arguments; Escape ends it)\n";
    return 2;
  }
  const svc::SystemClock clock;
  svc::WindowScreen screen("miranth");
  miranth::Miranth program(screen, clock);
  return svc::run_program(program, screen, "miranth");
}
