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
    std::string fields = "\"end\": " + json_string(vortell::trial_end_name(p.trial_end)) +
                         ", \"iteration\": " + json_real(p.iteration) + ", \"lyapunov\": " + json_real(p.lyapunov) +
                         ", \"symmetry_order\": " + std::to_string(p.symmetry_order) +
                         ", \"sector_spread\": " + json_real(p.sector_spread) + ", \"coefficients\": [";
    for (int i = 1; i <= 12; ++i) fields += (i > 1 ? ", " : "") + json_real(p.coefficients[i]);
    fields += "]";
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
