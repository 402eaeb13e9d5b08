#pragma once
// Which seeds a command takes, read from its text: a range (all, A or A-B) and
// a shard (K/N). The command line, an atlas's atlas.json and check-record all
// read them here, with the same limits.
#include <optional>
#include <string>
#include <vector>

namespace gallery {

// The seeds s with s mod count = index.
struct SeedShard {
  long long index = 0, count = 1;
  friend bool operator==(const SeedShard&, const SeedShard&) = default;
};

struct SeedRange {
  long long first = 0, last = 0;
};

// Pictures a seed in an atlas: its PNG names number them in four digits, so
// that they sort in order.
inline constexpr long long kMostAtlasPictures = 9999;

// "all", "A" or "A-B" with A <= B, of the seeds 0-65535.
std::optional<SeedRange> parse_seed_range(const std::string& text);

// "K/N" with 0 <= K < N <= 65536.
std::optional<SeedShard> parse_shard(const std::string& text);

// Ascending seeds as a message lists them: "2, 5-7, 9 and 4 more" (runs
// joined, the first five runs shown).
std::string seed_list(const std::vector<long long>& seeds);

}  // namespace gallery
