#pragma once
// What a poster is asked for, and what its file says of itself: the text
// chunks that name its program, seed, clock, picture and trial, and the
// command line that makes the same file again. The poster command and the
// page's posters write them alike.
#include <cstdint>
#include <string>

#include "frontend/poster_drawing.h"
#include "frontend/rgb_png.h"
#include "services/clock.h"

namespace svc {

struct PosterRequest {
  std::string program;
  TimeOfDay clock;
  std::uint16_t seed = 0;
  bool by_seed = false;  // the run was named by its seed (its earliest clock)
  long long picture = 1;
  int width = 3840, height = 2160;
  long long density = 0;  // points a pixel: whoever asks sets it (the program's poster_density unless told otherwise)
  int depth = 8;
  std::string out;  // the file's name, as the command line gives it

  // The command line that makes the same file again (without --jobs, which
  // changes no byte).
  std::string command() const;
};

// The text chunks of the poster of `request`, drawn from trial `trial`.
PngText poster_text(const PosterRequest& request, long long trial);

}  // namespace svc
