// gallery vortell: the program on a memory screen, a log line per trial.
#include "gallery_run.h"
#include "memory_screen.h"
#include "vortell.h"

namespace gallery {
namespace {

class VortellLog : public svc::TrialObserver {
 public:
  explicit VortellLog(GalleryRun& run) : run_(run) {}
  const vortell::Vortell* program = nullptr;

  void trial_ended() override {
    const auto& p = *program;
    const JsonObject fields = JsonObject()
                                  .text("end", vortell::trial_end_name(p.trial_end))
                                  .real("iteration", p.iteration)
                                  .real("lyapunov", p.lyapunov)
                                  .whole("symmetry_order", p.symmetry_order)
                                  .real("sector_spread", p.sector_spread)
                                  .reals("coefficients", std::span(p.coefficients).subspan(1));
    // A trial whose screen was cleared and palette loaded is a picture.
    const bool picture = p.iteration >= 1000 && p.trial_end != vortell::TrialEnd::flat;
    run_.trial_ended(fields, picture);
  }

 private:
  GalleryRun& run_;
};

}  // namespace

int run_vortell(const Options& options, SeedRun* seed_run) {
  return run_gallery<vortell::Vortell, VortellLog>(options, "vortell", "x", seed_run);
}

}  // namespace gallery
