/*
 * Turns a time of day into its seed, a seed back into a time through a table filled by search, and
 * text into a seed.
 */
#include "seeds.h"

#include <array>
#include <charconv>

#include "random_stream.h"

namespace svc {
namespace {

// Scans the day's 8,640,000 hundredths in ascending order, so the first time found for a seed is
// its earliest.
struct EarliestClocks {
  std::array<TimeOfDay, kSeedCount> clock{};
  EarliestClocks() {
    std::array<bool, kSeedCount> found{};
    int left = kSeedCount;
    for (int h = 0; h < 24 && left > 0; ++h)
      for (int m = 0; m < 60 && left > 0; ++m)
        for (int s = 0; s < 60 && left > 0; ++s)
          for (int c = 0; c < 100; ++c) {
            const TimeOfDay t{h, m, s, c};
            const std::uint16_t seed = seed_of(t);
            if (found[seed]) continue;
            found[seed] = true;
            clock[seed] = t;
            // This break leaves only the innermost loop; the left > 0 conditions end the other
            // three.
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
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing stops at the first non-digit, so "12a" fails the end test; "65536" parses but fails
  // the range test.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value >= kSeedCount)
    return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

}  // namespace svc
