#pragma once
// The one source of randomness of the game. Seeded once at start; with the same seed and the
// same input every draw repeats, so a seed replays a whole game.
#include <cstdint>
#include <random>

namespace Platform {

class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed = 0) { Seed(seed); }
  void Seed(std::uint64_t seed) {
    seed_ = seed;
    engine_.seed(seed);
    draws_ = 0;
  }
  std::uint64_t seed() const { return seed_; }
  // Raw draws taken since the seed: with the seed, the whole state of the source.
  std::uint64_t draws() const { return draws_; }
  // Back to the state after `draws` draws from `seed` (a recorded game taken up again).
  void Restore(std::uint64_t seed, std::uint64_t draws) {
    if (seed != seed_ || draws < draws_) Seed(seed);
    engine_.discard(draws - draws_);
    draws_ = draws;
  }
  // Whole number in [min, max); min when the range is empty.
  int Range(int min, int max);
  // Real number in [min, max].
  float Range(float min, float max);
  // Real number in [0, 1].
  float Value() { return Range(0.f, 1.f); }
  std::uint64_t Next() { return Draw(); }

 private:
  std::uint64_t Draw() {
    ++draws_;
    return engine_();
  }

  std::mt19937_64 engine_;
  std::uint64_t seed_ = 0;
  std::uint64_t draws_ = 0;
};

// Static access to the running engine's source.
class Random {
 public:
  static int Range(int min, int max);
  static float Range(float min, float max);
  static float value();
  static void InitState(std::uint64_t seed);
  static RandomSource& source();
};

}  // namespace Platform
