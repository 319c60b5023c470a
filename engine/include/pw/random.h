#pragma once
// Seeded 32-bit random numbers. The game draws from one shared generator (seeded by --seed, fixed
// in headless runs); particle systems draw from a stream of their own so that effects never shift
// the game's sequence.
#include <cstdint>

namespace pw {

class Random {
 public:
  explicit Random(std::uint32_t seed = 1) { seed_with(seed); }
  void seed_with(std::uint32_t seed);
  std::uint32_t next_u32();
  // Uniform in [lo, hi], both inclusive; hi < lo gives lo.
  int next_int(int lo, int hi);
  // Uniform in [0, 1).
  float next_float();
  // Uniform in [-1, 1].
  float next_signed();

 private:
  std::uint64_t state_ = 0;
  std::uint64_t inc_ = 0;
};

Random& game_random();
Random& particle_random();
// Seeds both streams (the particle stream from a value derived from the seed).
void seed_random(std::uint32_t seed);

}  // namespace pw
