/*
 * Checks the easing curves of EaseInOut, both through Evaluate, which picks a curve by EaseType,
 * and by calling single curves directly. Evaluate takes start, end and a progress value from 0 to
 * 1. The tests cover the end points, exact values inside the curves, the helpers for angles,
 * springs and punches, and agreement with the tween engine's curves under the matching names.
 */
#include "core/ease_in_out.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/tween/ease.h"

using Client::Base::EaseInOut;
using Client::Base::EaseType;

TEST(EaseInOut, EveryCurveRunsFromStartToEnd) {
  // The cast needs the enumerators to run from 0 to kCount - 1 without gaps. punch is skipped
  // because it begins and ends at zero instead of going from start to end. The tolerance of 0.02
  // leaves room for exponential curves: 2^(10(t - 1)) is still 2^-10 at t = 0, about 0.008 over a
  // span of 8.
  for (int i = 0; i < EaseInOut::kCount; ++i) {
    const auto type = static_cast<EaseType>(i);
    if (type == EaseType::punch) continue;
    const auto name = EaseInOut::Name(type);
    EXPECT_EQ(EaseInOut::FromName(name), type) << name;
    EXPECT_NEAR(EaseInOut::Evaluate(type, 2, 10, 0), 2, 0.02f) << name;
    EXPECT_NEAR(EaseInOut::Evaluate(type, 2, 10, 1), 10, 0.02f) << name;
  }
  EXPECT_FALSE(EaseInOut::FromName("easeWobble"));
}

TEST(EaseInOut, KnownValuesOfTheCurves) {
  // With start 0 and end 1 the result is the bare curve. easeInOutCubic at 0.75 is 1 - 4 * 0.25^3
  // = 0.9375, and easeInBounce is the mirror of easeOutBounce, 1 - 0.765625 = 0.234375. For
  // easeOutElastic at 0.1 the sine is that of 30 degrees, so the value is 0.5 * 0.5 + 1 = 1.25.
  const struct { EaseType type; float value; float expected; } cases[] = {
      {EaseType::linear, 0.25f, 0.25f},
      {EaseType::linear, 1.5f, 1.f},  // clamped
      {EaseType::easeInQuad, 0.5f, 0.25f},
      {EaseType::easeOutQuad, 0.5f, 0.75f},
      {EaseType::easeInOutQuad, 0.25f, 0.125f},
      {EaseType::easeInCubic, 0.5f, 0.125f},
      {EaseType::easeOutCubic, 0.5f, 0.875f},
      {EaseType::easeInOutCubic, 0.75f, 0.9375f},
      {EaseType::easeInQuart, 0.5f, 0.0625f},
      {EaseType::easeInQuint, 0.5f, 0.03125f},
      {EaseType::easeInSine, 0.5f, 1 - std::sqrt(0.5f)},
      {EaseType::easeInOutSine, 0.5f, 0.5f},
      {EaseType::easeInExpo, 0.5f, std::pow(2.f, -5.f)},
      {EaseType::easeOutCirc, 0.5f, std::sqrt(0.75f)},
      {EaseType::easeOutBounce, 0.5f, 0.765625f},
      {EaseType::easeInBounce, 0.5f, 0.234375f},
      {EaseType::easeInBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
      {EaseType::easeOutBack, 0.5f, 0.25f * (2.70158f * -0.5f + 1.70158f) + 1},
      {EaseType::easeOutElastic, 0.1f, std::pow(2.f, -1.f) * std::sin((0.1f - 0.075f) * 2 * 3.14159265f / 0.3f) + 1},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(EaseInOut::Evaluate(c.type, 0, 1, c.value), c.expected, 1e-5f) << EaseInOut::Name(c.type);
  // easeOutBack overshoots past the end on the way.
  EXPECT_GT(EaseInOut::easeOutBack(0, 1, 0.8f), 1.f);
}

// Gaps over half a turn are crossed through 0. From 350 to 10 the way is +20, so halfway is 360,
// which is not wrapped back to 0; from 10 to 350 it is -20, giving 0. The gap of 80 is
// interpolated plainly.
TEST(EaseInOut, ClerpTakesTheShortWayRound) {
  EXPECT_FLOAT_EQ(EaseInOut::clerp(350, 10, 0.5f), 360);
  EXPECT_FLOAT_EQ(EaseInOut::clerp(10, 350, 0.5f), 0);
  EXPECT_FLOAT_EQ(EaseInOut::clerp(10, 90, 0.5f), 50);
}

TEST(EaseInOut, SpringAndPunch) {
  EXPECT_FLOAT_EQ(EaseInOut::spring(0, 1, 0), 0);
  EXPECT_FLOAT_EQ(EaseInOut::spring(0, 1, 1), 1);
  EXPECT_FLOAT_EQ(EaseInOut::spring(0, 1, 2), 1);  // clamped
  EXPECT_GT(EaseInOut::spring(0, 1, 0.6f), 1.f);     // springs past the end
  EXPECT_FLOAT_EQ(EaseInOut::punch(2, 0), 0);
  EXPECT_FLOAT_EQ(EaseInOut::punch(2, 1), 0);
  // 0.075 is a quarter of the 0.3 period, where the sine is 1 and just the decay 2^(-10 * 0.075)
  // remains.
  EXPECT_NEAR(EaseInOut::punch(2, 0.075f), 2 * std::pow(2.f, -0.75f), 1e-5f);
  // For punch, Evaluate ignores the start, here 99, and takes the end as the amplitude.
  EXPECT_NEAR(EaseInOut::Evaluate(EaseType::punch, 99, 2, 0.075f), EaseInOut::punch(2, 0.075f), 1e-6f);
}

// The game's named curves and the tween engine's are one set: easeOutQuart is OutQuart
// scaled from start to end, for every family.
TEST(EaseInOut, EachNamedCurveIsTheTweenCurveOfThatName) {
  for (int i = 0; i < Platform::kEaseCount; ++i) {
    const auto ease = static_cast<Platform::Ease>(i);
    const std::string engine_name(Platform::EaseName(ease));
    // Linear is the one curve whose name has no "ease" prefix and starts with a small letter.
    const std::string name = ease == Platform::Ease::Linear ? "linear" : "ease" + engine_name;
    const auto type = EaseInOut::FromName(name);
    ASSERT_TRUE(type) << name;
    // Points inside the range are needed because the curves agree at the ends, and symmetric
    // in-out curves also agree at 0.5. The 2 + 8 * in the check scales the tween value to the
    // range from 2 to 10.
    for (const float t : {0.2f, 0.5f, 0.7f})
      EXPECT_NEAR(EaseInOut::Evaluate(*type, 2, 10, t), 2 + 8 * Platform::Evaluate(ease, t), 1e-5f) << name << " at " << t;
  }
}
