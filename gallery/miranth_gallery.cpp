// gallery miranth: the program on a memory screen, a log line per trial. A
// picture is a trial that ran all its iterations; a given-up trial is none.
#include <cstdio>

#include "gallery_run.h"
#include "memory_screen.h"
#include "miranth.h"

namespace gallery {
namespace {

// A single value widened to double, with 17 significant digits and no trailing
// zeros: it reads back exactly, in the form of the reference trial logs (which
// is not always the shortest form json_real gives).
std::string json_single(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", static_cast<double>(v));
  return text;
}

class MiranthLog : public svc::TrialObserver {
 public:
  explicit MiranthLog(GalleryRun& run) : run_(run) {}
  const miranth::Miranth* program = nullptr;

  void trial_ended() override {
    const auto& p = *program;
    std::string fields = "\"end\": " + json_string(p.given_up ? "given_up" : "complete") +
                         ", \"iteration\": " + std::to_string(p.last_iteration) +
                         ", \"new_pixel_count\": " + std::to_string(p.new_pixel_count) + ", \"output_weights\": [";
    for (int i = 1; i <= p.neuron_count; ++i)
      fields += (i > 1 ? ", " : "") + json_single(p.output_weights[i]);
    fields += "]";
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
