#include "platform/random.h"

#include "platform/engine.h"

namespace Platform {

int RandomSource::Range(int min, int max) {
  if (max <= min) return min;
  // Plain modulo of 64 random bits: the bias is far below anything a game could notice,
  // and unlike the standard distributions the sequence is the same on every library.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return min + static_cast<int>(Draw() % span);
}

float RandomSource::Range(float min, float max) {
  const double unit = static_cast<double>(Draw() >> 11) * (1.0 / 9007199254740991.0);  // [0, 1]
  return min + static_cast<float>(unit) * (max - min);
}

RandomSource& Random::source() { return Engine::Current().random(); }
int Random::Range(int min, int max) { return source().Range(min, max); }
float Random::Range(float min, float max) { return source().Range(min, max); }
float Random::value() { return source().Value(); }
void Random::InitState(std::uint64_t seed) { source().Seed(seed); }

}  // namespace Platform
