// gallery vortell: the program on a memory screen, a log line per trial.
#include "gallery_run.h"
#include "vortell.h"

namespace gallery {

int run_vortell(const Options& options, SeedRun* seed_run) {
  return run_gallery<vortell::Vortell>(options, "vortell", "x", seed_run);
}

}  // namespace gallery
