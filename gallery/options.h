#pragma once
// The attractor-gallery command line: a plain run
//   attractor-gallery PROGRAM [--clock HH:MM:SS.CC | --seed N] [--trials N] [--pictures N]
//                             [--out DIR] [--log FILE] [--scale S]
// or an atlas of many runs
//   attractor-gallery PROGRAM --seeds RANGE --out DIR [--pictures N] [--jobs J] [--shard K/N] [--scale S]
//                             [--poster-size WxH]
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "frontend/command_exit.h"
#include "gallery/poster_size.h"
#include "gallery/seed_selection.h"
#include "services/clock.h"

namespace gallery {

inline constexpr int kLargestScale = 8;
inline constexpr unsigned kMostJobs = 4096;

struct Options {
  // What the command line asks for: a plain run, an atlas, or an exit at once
  // (help, version, bad input).
  enum class Command { run, atlas, exit };
  Command command = Command::run;
  svc::CommandExit exit;

  std::string program;                 // "vortell" or "miranth"
  svc::TimeOfDay clock;                // the time of day that seeds the run
  std::uint16_t seed = 0;              // the seed it gives
  std::optional<long long> trials;     // stop after this trial
  std::optional<long long> pictures;   // stop after the trial that ends this picture
  std::string out_dir;                 // where the PNGs go; empty: none
  std::string log_path;                // the trial log; "-" standard output; empty: none
  bool name_pictures = false;          // name each PNG on standard error (the run was given neither file)
  int scale = 0;                       // 0: 320 × 200; S: S·320 × S·240 as on a 4:3 monitor

  // An atlas: the seeds first_seed..last_seed (of the shard, if one is given),
  // `jobs` of them at once.
  long long first_seed = 0, last_seed = 0;
  std::optional<SeedShard> shard;
  unsigned jobs = 1;
  // With a size, the poster of each seed's first picture too (atlas_posters.h).
  std::optional<PosterSize> poster_size;
};

// Reads the arguments (without the command name). Help, version and bad input
// are an exit (bad input: one line, status 2). With neither --trials nor
// --pictures a run stops after the first picture; with neither --out nor
// --log it writes its PNGs into the current directory and names them. The
// clock defaults to now, --seed gives the earliest clock of that seed. --jobs
// defaults to the machine's hardware threads.
// Posters whose buffers, `jobs` at once, would not fit in `memory_bytes` are
// bad input.
Options parse_options(const std::vector<std::string>& args, const svc::Clock& now,
                      unsigned long long memory_bytes = ~0ULL);

// The value of a count option (--trials, --jobs...): a whole number from 1 to
// `most`; throws svc::UsageError naming `option` otherwise.
long long count_of(const std::string& option, const std::string& text, long long most);

// Throws svc::UsageError unless `name` is a program's name.
void check_program(const std::string& name);

// The default of --jobs: the machine's hardware threads (at least 1).
unsigned default_jobs();

}  // namespace gallery
