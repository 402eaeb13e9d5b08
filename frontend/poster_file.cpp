/*
 * Turns a poster request into the command line that repeats it, and into the key and text pairs,
 * that command among them, which the PNG carries.
 */
#include "frontend/poster_file.h"

namespace svc {

std::string PosterRequest::command() const {
  std::string line = "attractor-gallery poster " + program;
  // One option names the run, never both; poster_text records seed and clock alike whichever was
  // used.
  line += by_seed ? " --seed " + std::to_string(seed) : " --clock " + format_time_of_day(clock);
  line += " --picture " + std::to_string(picture) + " --size " + std::to_string(width) + "x" + std::to_string(height) +
          " --density " + std::to_string(density) + " --depth " + std::to_string(depth) + " --out " + out;
  return line;
}

PngText poster_text(const PosterRequest& request, long long trial) {
  return {{"Software", "attractor-gallery"},
          {"program", request.program},
          {"seed", std::to_string(request.seed)},
          {"clock", format_time_of_day(request.clock)},
          {"picture", std::to_string(request.picture)},
          {"trial", std::to_string(trial)},
          {"command", request.command()}};
}

}  // namespace svc
