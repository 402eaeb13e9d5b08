/*
 * Reads ranges and shards from text, giving nullopt when the form or a limit is broken, and writes
 * seeds back as short text for messages.
 */
#include "gallery/seed_selection.h"

#include "frontend/number_text.h"
#include "frontend/seeds.h"

namespace gallery {

using svc::whole_number;

std::optional<SeedRange> parse_seed_range(const std::string& text) {
  if (text == "all") return SeedRange{0, svc::kSeedCount - 1};
  const auto dash = text.find('-');
  // Without a dash substr takes the whole text, so "7" gives first = last = 7.
  const auto first = whole_number(text.substr(0, dash), 0, svc::kSeedCount - 1);
  const auto last = dash == std::string::npos ? first : whole_number(text.substr(dash + 1), 0, svc::kSeedCount - 1);
  if (!first || !last || *first > *last) return std::nullopt;
  return SeedRange{*first, *last};
}

std::optional<SeedShard> parse_shard(const std::string& text) {
  const auto slash = text.find('/');
  if (slash == std::string::npos) return std::nullopt;
  // N is read first because it bounds K: in "3/3" K may be at most 2, so the text is refused.
  const auto count = whole_number(text.substr(slash + 1), 1, svc::kSeedCount);
  const auto index = count ? whole_number(text.substr(0, slash), 0, *count - 1) : std::nullopt;
  if (!index) return std::nullopt;
  return SeedShard{*index, *count};
}

std::string seed_list(const std::vector<long long>& seeds) {
  constexpr std::size_t kShown = 5;
  std::vector<std::string> runs;
  std::size_t hidden = 0;
  for (std::size_t k = 0; k < seeds.size();) {
    std::size_t end = k + 1;
    while (end < seeds.size() && seeds[end] == seeds[end - 1] + 1) ++end;
    // Later runs are counted by their seeds: 1, 4, 7, 10, 13, 16-18 ends in "and 3 more", not "1
    // more".
    if (runs.size() < kShown)
      runs.push_back(end - k == 1 ? std::to_string(seeds[k])
                                  : std::to_string(seeds[k]) + "-" + std::to_string(seeds[end - 1]));
    else
      hidden += end - k;
    k = end;
  }
  std::string text;
  for (const auto& run : runs) text += (text.empty() ? "" : ", ") + run;
  if (hidden) text += " and " + std::to_string(hidden) + " more";
  return text;
}

}  // namespace gallery
