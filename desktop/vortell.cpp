// vortell in a window: random symmetric attractors until a key is pressed.
#include "vortell/picture_progress.h"
#include "vortell/poster_system.h"
#include "vortell/vortell.h"
#include "vortell/vortell_description.h"
#include "window/window_main.h"

int main(int argc, char** argv) {
  return window::run_in_window<vortell::Vortell, vortell::VortellSystem>(vortell::kDescription, argc, argv);
}
