#pragma once
// A run's seed: the 16 bits of the clock value that seed_random keeps. The
// random stream starts from the same state in every run, so the seed alone
// decides the whole run, and each program has exactly 65,536 runs.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "services/clock.h"

namespace svc {

inline constexpr int kSeedCount = 65536;

// The seed a time of day gives.
std::uint16_t seed_of(const TimeOfDay& t);

// The earliest time of day that gives `seed` (every seed has one). The table
// behind it is made once, on first use, and is safe to share between threads.
TimeOfDay earliest_clock_for_seed(std::uint16_t seed);

// A seed written as a whole number 0–65535 (nullopt for anything else).
std::optional<std::uint16_t> parse_seed(std::string_view text);

// The clock a run starts from, as the commands take it: the time of day of
// --clock, else the earliest clock of --seed, else now (each text null when
// its option is not given). Bad or contradicting options leave `clock` empty
// and say why in `error`, one line without the command's name.
struct RunClock {
  std::optional<TimeOfDay> clock;
  std::string error;
};
RunClock choose_run_clock(const std::string* clock_text, const std::string* seed_text, const Clock& now);

// The run as a title names it, "seed 24319 · 12:34:56.78": enough to watch it
// again (--seed, --clock) or render it (attractor-gallery).
std::string run_label(const TimeOfDay& clock);

}  // namespace svc
