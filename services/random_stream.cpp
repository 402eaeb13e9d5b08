/*
 * Folds a double's top 32 bits into 16 and puts them above the state's low byte, which survives
 * seeding.
 */
#include "services/random_stream.h"

#include <bit>

namespace svc {

std::uint16_t RandomStream::seed_word(double v) {
  const auto bits = std::bit_cast<std::uint64_t>(v);
  return static_cast<std::uint16_t>((bits >> 32) ^ (bits >> 48));
}

void RandomStream::seed_random(double v) {
  random_state = (std::uint32_t{seed_word(v)} << 8) | (random_state & 0xFFu);
}

}  // namespace svc
