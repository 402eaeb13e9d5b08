// miranth in a window: random neural-network attractors until Escape is read
// at a trial start.
#include "miranth/miranth.h"
#include "miranth/miranth_description.h"
#include "miranth/picture_progress.h"
#include "miranth/poster_system.h"
#include "window/window_main.h"

int main(int argc, char** argv) {
  return window::run_in_window<miranth::Miranth, miranth::MiranthSystem>(miranth::kDescription, argc, argv);
}
