// vortell in a window: random symmetric attractors until a key is pressed.
#include "vortell.h"
#include "vortell_title.h"
#include "window_main.h"

int main(int argc, char** argv) {
  return window::run_in_window<vortell::Vortell, vortell::WindowTitle>(
      {"vortell", "vortell: random symmetric strange attractors of quadratic maps, in a window", "Any key ends it."},
      argc, argv);
}
