#pragma once
// The program's random stream: a 24-bit linear congruential state.
#include <cstdint>

namespace svc {

class RandomStream {
 public:
  static constexpr std::uint32_t kStartState = 327680;
  static constexpr std::uint32_t kMultiplier = 16598013, kIncrement = 12820163, kMask = 0xFFFFFF;

  // Advances the state and returns state / 2^24 exactly, in [0, 1).
  float random_uniform() {
    random_state = (kMultiplier * random_state + kIncrement) & kMask;
    return static_cast<float>(random_state) * (1.0f / 16777216.0f);
  }

  // The state one step before `state`, the step undone: tests set a stream so
  // that the draws they want come next.
  static constexpr std::uint32_t state_before(std::uint32_t state) {
    constexpr std::uint32_t kInverse = 602453;  // kMultiplier · kInverse ≡ 1 (mod 2^24)
    return ((state - kIncrement) * kInverse) & kMask;
  }

  // Bits 8–23 of the state become bits 32–47 XOR bits 48–63 of v; bits 0–7 stay.
  void seed_random(double v);
  // The 16 bits of v that seed_random keeps.
  static std::uint16_t seed_word(double v);

  std::uint32_t random_state = kStartState;
};

}  // namespace svc
