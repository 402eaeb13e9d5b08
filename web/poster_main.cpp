// The posters of the atlas explorer, made in the browser: each Web Worker
// runs this module (poster.js, with its messages: poster_worker_post.js), captures the picture's system as the
// poster command does, draws the chunks it is given on a canvas of its own;
// one of them merges the others' canvases (the highest mark of each sample)
// and writes the PNG, byte for byte the command's.
#include <emscripten.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "frontend/poster_capture.h"
#include "frontend/poster_file.h"
#include "frontend/seeds.h"
#include "miranth/miranth.h"
#include "miranth/miranth_description.h"
#include "miranth/poster_system.h"
#include "vortell/poster_system.h"
#include "vortell/vortell.h"
#include "vortell/vortell_description.h"
#include "web/poster_job.h"

namespace {

std::unique_ptr<web::PosterJob> the_poster;
svc::PosterRequest the_request;
long long the_trial = 0;
std::string the_error;
std::vector<std::uint8_t> the_png;

template <class Program, class System>
bool start(const svc::ProgramDescription& description) {
  the_request.density = description.poster_density;
  const svc::CapturedPicture<System> captured =
      svc::capture_picture<Program, System>(the_request.clock, the_request.picture, std::string(description.end_key));
  the_trial = captured.trial;
  if (!captured.system) {
    the_error = the_request.program + " " + svc::format_time_of_day(the_request.clock) + " faults in trial " +
                std::to_string(captured.trial) + " (" + captured.fault + " at " + captured.place +
                ") before its picture " + std::to_string(the_request.picture);
    return false;
  }
  the_poster = std::make_unique<web::SystemPoster<System>>(*captured.system, the_request.width, the_request.height,
                                                            the_request.density);
  return true;
}

}  // namespace

// The poster of seed `seed`'s picture `picture`, named `out` in its command
// line: the number of its chunks, or 0 when the run faults first (poster_error says how).
extern "C" EMSCRIPTEN_KEEPALIVE double poster_start(const char* program, int seed, double picture, int width,
                                                    int height, int depth, const char* out) {
  the_request = {};
  the_request.program = program;
  the_request.seed = static_cast<std::uint16_t>(seed);
  the_request.clock = svc::earliest_clock_for_seed(the_request.seed);
  the_request.by_seed = true;
  the_request.picture = static_cast<long long>(picture);
  the_request.width = width;
  the_request.height = height;
  the_request.depth = depth;
  the_request.out = out;
  the_poster.reset();
  the_error.clear();
  bool started = false;
  if (the_request.program == vortell::kDescription.name)
    started = start<vortell::Vortell, vortell::VortellSystem>(vortell::kDescription);
  else if (the_request.program == miranth::kDescription.name)
    started = start<miranth::Miranth, miranth::MiranthSystem>(miranth::kDescription);
  else
    the_error = "no program " + the_request.program;
  return started ? static_cast<double>(the_poster->chunks()) : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* poster_error() { return the_error.c_str(); }
extern "C" EMSCRIPTEN_KEEPALIVE double poster_trial() { return static_cast<double>(the_trial); }

// Draws chunks [first, end) on this module's canvas.
extern "C" EMSCRIPTEN_KEEPALIVE void poster_draw(double first, double end) {
  for (auto k = static_cast<std::uint64_t>(first); k < static_cast<std::uint64_t>(end); ++k) the_poster->draw(k);
}

// The canvas's samples, which the other workers' are merged into.
extern "C" EMSCRIPTEN_KEEPALIVE std::uint16_t* poster_samples() { return the_poster->canvas().samples(); }
extern "C" EMSCRIPTEN_KEEPALIVE double poster_sample_count() {
  return static_cast<double>(the_poster->canvas().sample_count());
}

// The finished PNG: its size, then its bytes at poster_png_bytes().
extern "C" EMSCRIPTEN_KEEPALIVE double poster_png() {
  const svc::RgbPicture picture{the_request.width, the_request.height, the_request.depth,
                                the_poster->rgb(the_request.depth)};
  the_poster.reset();  // its memory, for the PNG's
  the_png = svc::rgb_png_bytes(picture, svc::poster_text(the_request, the_trial));
  return static_cast<double>(the_png.size());
}
extern "C" EMSCRIPTEN_KEEPALIVE const std::uint8_t* poster_png_bytes() { return the_png.data(); }
