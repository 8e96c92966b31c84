#include "platform/stable_trig.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

namespace {

using Platform::StableCos;
using Platform::StableSin;

// Steps of float between two values of the same sign (or zero).
std::int64_t FloatSteps(float a, float b) {
  auto order = [](float f) {
    const auto bits = static_cast<std::int64_t>(std::bit_cast<std::int32_t>(f));
    return bits < 0 ? -(bits & 0x7FFFFFFF) : bits;
  };
  const std::int64_t d = order(a) - order(b);
  return d < 0 ? -d : d;
}

TEST(StableTrig, WithinOneStepOfTheTrueValue) {
  std::mt19937 random(5);
  std::uniform_real_distribution<float> aims(-1.5f, 1.5f), far(-1e5f, 1e5f);
  std::int64_t worst = 0;
  for (int i = 0; i < 200000; ++i) {
    const float x = i % 4 == 0 ? far(random) : aims(random);
    worst = std::max(worst, FloatSteps(StableSin(x), static_cast<float>(std::sin(static_cast<double>(x)))));
    worst = std::max(worst, FloatSteps(StableCos(x), static_cast<float>(std::cos(static_cast<double>(x)))));
  }
  EXPECT_LE(worst, 1);
}

TEST(StableTrig, ExactWhereTheAnswerIs) {
  EXPECT_EQ(StableSin(0.f), 0.f);
  EXPECT_EQ(StableCos(0.f), 1.f);
  EXPECT_TRUE(std::signbit(StableSin(-0.f)));
  EXPECT_EQ(StableSin(1.5707964f), 1.f);
  EXPECT_EQ(StableCos(3.1415927f), -1.f);
  EXPECT_TRUE(std::isnan(StableSin(INFINITY)));
  EXPECT_TRUE(std::isnan(StableCos(NAN)));
}

// The same bits on every toolchain: these came out alike from g++ with glibc and from
// emscripten with musl, and a build that rounds differently (a fused multiply-add, another
// evaluation order) changes them.
TEST(StableTrig, GivesTheSameBitsEverywhere) {
  const struct {
    float radians;
    std::uint32_t sin_bits, cos_bits;
  } cases[] = {
      {0.3f, 0x3E974E6Du, 0x3F7490EFu},
      {-1.2345f, 0xBF71A8E4u, 0x3EA8F4DBu},
      {1.4835298f, 0x3F7F069Eu, 0x3DB27EBEu},
      {12345.678f, 0xBF344B08u, 0x3F35BE20u},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(StableSin(c.radians)), c.sin_bits) << c.radians;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(StableCos(c.radians)), c.cos_bits) << c.radians;
  }
}

}  // namespace
