#pragma once
// The attractor-gallery command line.
#include <optional>
#include <string>
#include <vector>

#include "clock.h"

namespace gallery {

struct Options {
  std::string program;                 // "vortell" or "miranth"
  svc::TimeOfDay clock;                // the time of day that seeds the run
  std::optional<long long> trials;     // stop after this trial
  std::optional<long long> pictures;   // stop after the trial that ends this picture
  std::string out_dir;                 // where the PNGs go; empty: none
  std::string log_path;                // the trial log; "-" standard output; empty: none
};

// Reads `attractor-gallery PROGRAM [options]` (args without the command name). Bad input
// throws UsageError with a one-line message. With neither --trials nor
// --pictures, the run stops after the first picture. The clock defaults to now.
struct UsageError {
  std::string message;
};
Options parse_options(const std::vector<std::string>& args, const svc::Clock& now);

inline constexpr const char* kUsage =
    "usage: attractor-gallery vortell|miranth [--clock HH:MM:SS.CC] [--trials N] [--pictures N] [--out DIR] [--log FILE]";

}  // namespace gallery
