/*
 * Turns times of day into 16-bit seeds and back, and picks the clock a run starts from. The way
 * back is a table, filled by running seed_of over the hundredths of a second of a day in order. A
 * seed given as an option becomes a clock through that table, so callers deal in clocks alone, and
 * run_label works the seed out again from the clock.
 */
#include "frontend/seeds.h"

#include <array>

#include "frontend/echoed_text.h"
#include "frontend/number_text.h"
#include "services/random_stream.h"

namespace svc {
namespace {

struct EarliestClocks {
  std::array<TimeOfDay, kSeedCount> clock{};
  EarliestClocks() {
    std::array<bool, kSeedCount> found{};
    int left = kSeedCount;
    // Times rise from midnight, so the first to give a seed is its earliest. There are at most 24
    // * 60 * 60 * 100 = 8,640,000 to try.
    for (int h = 0; h < 24 && left > 0; ++h)
      for (int m = 0; m < 60 && left > 0; ++m)
        for (int s = 0; s < 60 && left > 0; ++s)
          for (int c = 0; c < 100; ++c) {
            const TimeOfDay t{h, m, s, c};
            const std::uint16_t seed = seed_of(t);
            if (found[seed]) continue;
            found[seed] = true;
            clock[seed] = t;
            // This leaves the innermost loop only; the outer three stop on left > 0.
            if (--left == 0) break;
          }
  }
};

}  // namespace

std::uint16_t seed_of(const TimeOfDay& t) {
  return RandomStream::seed_word(static_cast<double>(clock_seconds(t)));
}

TimeOfDay earliest_clock_for_seed(std::uint16_t seed) {
  static const EarliestClocks table;
  return table.clock[seed];
}

std::optional<std::uint16_t> parse_seed(std::string_view text) {
  const auto value = whole_number(text, 0, kSeedCount - 1);
  if (!value) return std::nullopt;
  // The range keeps this cast lossless: 65535 fits, and 65536 was refused above.
  return static_cast<std::uint16_t>(*value);
}

RunClock choose_run_clock(const std::string* clock_text, const std::string* seed_text, const Clock& now) {
  if (clock_text && seed_text) return {std::nullopt, "--clock and --seed exclude each other"};
  if (clock_text) {
    const auto clock = parse_time_of_day(*clock_text);
    if (!clock) return {std::nullopt, "--clock needs a time of day HH:MM:SS.CC, not " + echoed(*clock_text)};
    return {clock, ""};
  }
  if (seed_text) {
    const auto seed = parse_seed(*seed_text);
    if (!seed) return {std::nullopt, "--seed needs " + whole_number_wanted("from 0 to 65535", *seed_text)};
    return {earliest_clock_for_seed(*seed), ""};
  }
  return {now.time_of_day(), ""};
}

std::string run_label(const TimeOfDay& clock) {
  return "seed " + std::to_string(seed_of(clock)) + " \xC2\xB7 " + format_time_of_day(clock);
}

}  // namespace svc
