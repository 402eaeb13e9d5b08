#pragma once
// The poster command's line:
//   attractor-gallery poster PROGRAM (--seed N | --clock C) [--picture K] [--size WxH]
//                            [--density D] [--jobs J] [--depth 8|16] --out FILE.png
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/command_exit.h"
#include "frontend/poster_drawing.h"
#include "frontend/poster_file.h"
#include "services/clock.h"

namespace gallery {

inline constexpr int kLargestPosterSide = 1000000;

// The poster asked for (frontend/poster_file.h), and how to draw it.
struct PosterOptions : svc::PosterRequest {
  bool exit_now = false;  // help, version or bad input: `exit` says what to print
  svc::CommandExit exit;
  unsigned jobs = 1;
};

// Reads the arguments after "poster". A size whose buffers would not fit in
// `memory_bytes` is bad input, as are a size of 0 and anything unreadable.
PosterOptions parse_poster_options(const std::vector<std::string>& args, const svc::Clock& now,
                                   unsigned long long memory_bytes);

// The machine's memory, in bytes.
unsigned long long machine_memory_bytes();

// "1.5 GB", "820 MB": a number of bytes for a person.
std::string bytes_text(long double bytes);

}  // namespace gallery
