#pragma once
// A run's seed: the 16 bits of the clock value that seed_random keeps. The
// random stream starts from the same state in every run, so the seed alone
// decides the whole run, and each program has exactly 65,536 runs.
#include <cstdint>
#include <optional>
#include <string_view>

#include "clock.h"

namespace svc {

inline constexpr int kSeedCount = 65536;

// The seed a time of day gives.
std::uint16_t seed_of(const TimeOfDay& t);

// The earliest time of day that gives `seed` (every seed has one). The table
// behind it is made once, on first use, and is safe to share between threads.
TimeOfDay earliest_clock_for_seed(std::uint16_t seed);

// A seed written as a decimal number 0–65535 (nullopt for anything else).
std::optional<std::uint16_t> parse_seed(std::string_view text);

}  // namespace svc
