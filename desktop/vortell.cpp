// vortell in a window: random symmetric attractors until a key is pressed.
#include "vortell/vortell.h"
#include "vortell/vortell_description.h"
#include "window/window_main.h"

int main(int argc, char** argv) { return window::run_in_window<vortell::Vortell>(vortell::kDescription, argc, argv); }
