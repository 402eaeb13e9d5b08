// gallery miranth: the program on a memory screen, a log line per trial.
#include "gallery_run.h"
#include "miranth.h"

namespace gallery {

int run_miranth(const Options& options, SeedRun* seed_run) {
  return run_gallery<miranth::Miranth>(options, "miranth", "\x1b", seed_run);
}

}  // namespace gallery
