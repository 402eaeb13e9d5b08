#include "random_stream.h"

#include <bit>

namespace svc {

void RandomStream::seed_random(double v) {
  const auto bits = std::bit_cast<std::uint64_t>(v);
  const auto word = static_cast<std::uint32_t>(((bits >> 32) ^ (bits >> 48)) & 0xFFFFu);
  random_state = (word << 8) | (random_state & 0xFFu);
}

}  // namespace svc
