/*
 * Supplies repeatable random numbers from two process-wide generators, one for the game and one
 * for particles, which a single call to seed_random restarts together.
 */
#include "pw/random.h"

namespace pw {

// PCG32 (XSH RR): small, fast and with good statistics; the same sequence on every platform.
void Random::seed_with(std::uint32_t seed) {
  state_ = 0;
  inc_ = (static_cast<std::uint64_t>(seed) << 1u) | 1u;
  next_u32();
  state_ += 0x853c49e6748fea9bULL + seed;
  next_u32();
}

std::uint32_t Random::next_u32() {
  std::uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<std::uint32_t>(old >> 59u);
  // The mask turns a rotation of 0 into a shift by 0; a shift by 32 would be undefined.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::next_int(int lo, int hi) {
  if (hi <= lo) return lo;
  // Computed in 64 bits, since the full int range holds 2^32 values.
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo + 1);
  return static_cast<int>(lo + static_cast<std::int64_t>(next_u32() % span));
}

// The top 24 bits fit a float exactly, so the result stays below 1.
float Random::next_float() { return static_cast<float>(next_u32() >> 8) / 16777216.0f; }

float Random::next_signed() { return next_float() * 2.0f - 1.0f; }

Random& game_random() {
  static Random r(1);
  return r;
}

Random& particle_random() {
  static Random r(0x5eed);
  return r;
}

void seed_random(std::uint32_t seed) {
  game_random().seed_with(seed);
  particle_random().seed_with(seed ^ 0x9e3779b9u);
}

}  // namespace pw
