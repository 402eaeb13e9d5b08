#pragma once
// The poster command's line:
//   attractor-gallery poster PROGRAM (--seed N | --clock C) [--picture K] [--size WxH]
//                            [--density D] [--jobs J] [--depth 8|16] --out FILE.png
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "frontend/command_exit.h"
#include "frontend/poster_drawing.h"
#include "frontend/poster_file.h"
#include "gallery/poster_size.h"
#include "services/clock.h"

namespace gallery {

// The poster asked for (frontend/poster_file.h: its command() too), and how to draw it.
struct PosterOptions : svc::PosterRequest {
  bool exit_now = false;  // help, version or bad input: `exit` says what to print
  svc::CommandExit exit;
  unsigned jobs = 1;

  // The PNG's text chunks: what the poster is (its trial `trial`) and the command.
  svc::PngText text_chunks(long long trial) const { return svc::poster_text(*this, trial); }
};

// Reads the arguments after "poster". A size whose buffers would not fit in
// `memory_bytes` is bad input, as are a size of 0 and anything unreadable.
PosterOptions parse_poster_options(const std::vector<std::string>& args, const svc::Clock& now,
                                   unsigned long long memory_bytes);

// The size an option (--size, --poster-size) gives; throws svc::UsageError
// naming `option` when `text` is not one.
PosterSize poster_size_of(const std::string& option, const std::string& text);

// The machine's memory, in bytes.
unsigned long long machine_memory_bytes();

// "1.5 GB", "820 MB": a number of bytes for a person.
std::string bytes_text(long double bytes);

}  // namespace gallery
