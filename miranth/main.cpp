// miranth in a window: random neural-network attractors until Escape is read
// at a trial start.
#include "miranth.h"
#include "miranth_title.h"
#include "window_main.h"

int main(int argc, char** argv) {
  return window::run_in_window<miranth::Miranth, miranth::WindowTitle>(
      {"miranth", "miranth: random strange attractors of small neural networks, in a window",
       "Escape ends it after the trial on view."},
      argc, argv);
}
