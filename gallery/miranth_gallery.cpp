// gallery miranth: the program on a memory screen, a log line per trial. A
// picture is a trial that ran all its iterations; a given-up trial is none.
#include "gallery_run.h"
#include "memory_screen.h"
#include "miranth.h"

namespace gallery {
namespace {

class MiranthLog : public svc::TrialObserver {
 public:
  explicit MiranthLog(GalleryRun& run) : run_(run) {}
  const miranth::Miranth* program = nullptr;

  void trial_ended() override {
    const auto& p = *program;
    const JsonObject fields =
        JsonObject()
            .text("end", p.given_up ? "given_up" : "complete")
            .whole("iteration", p.last_iteration)
            .whole("new_pixel_count", p.new_pixel_count)
            .singles("output_weights", std::span(p.output_weights).subspan(1, static_cast<std::size_t>(p.neuron_count)));
    run_.trial_ended(fields, /*is_picture=*/!p.given_up);
  }

 private:
  GalleryRun& run_;
};

}  // namespace

int run_miranth(const Options& options, SeedRun* seed_run) {
  return run_gallery<miranth::Miranth, MiranthLog>(options, "miranth", "\x1b", seed_run);
}

}  // namespace gallery
