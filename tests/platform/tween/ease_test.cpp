/*
 * Checks the easing curves that map a time from 0 to 1 onto progress. General rules, such as exact
 * ends and halves that meet in the middle, are tried on every curve by its number, while a table
 * of hand-worked values pins down individual shapes. A last test confirms that some curves leave
 * the 0 to 1 range on purpose.
 */
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Platform::Ease;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (int i = 0; i < Platform::kEaseCount; ++i) {
    // Relies on the curves being numbered from 0 without gaps up to kEaseCount.
    const Ease ease = static_cast<Ease>(i);
    // Compared exactly, without tolerance, so a tween ends on its target value and not merely near
    // it.
    EXPECT_EQ(Platform::Evaluate(ease, 0.f), 0.f) << Platform::EaseName(ease);
    EXPECT_EQ(Platform::Evaluate(ease, 1.f), 1.f) << Platform::EaseName(ease);
    // Outside 0..1 the time is clamped, so a late step cannot overshoot the end value.
    EXPECT_EQ(Platform::Evaluate(ease, 1.5f), 1.f) << Platform::EaseName(ease);
    EXPECT_EQ(Platform::Evaluate(ease, -0.5f), 0.f) << Platform::EaseName(ease);
  }
}

TEST(Ease, InOutCurvesMeetAtTheMiddle) {
  for (int i = 0; i < Platform::kEaseCount; ++i) {
    const Ease ease = static_cast<Ease>(i);
    // Chosen by name, so a new curve is covered as soon as its name begins with InOut.
    if (Platform::EaseName(ease).substr(0, 5) != "InOut") continue;
    const float below = Platform::Evaluate(ease, 0.5f - 1e-4f);
    const float above = Platform::Evaluate(ease, 0.5f + 1e-4f);
    // Loose: the circular curve stands vertical at the middle.
    EXPECT_NEAR(below, 0.5f, 0.02f) << Platform::EaseName(ease);
    EXPECT_NEAR(above, 0.5f, 0.02f) << Platform::EaseName(ease);
  }
}

TEST(Ease, KnownValuesInBetween) {
  // The overshoot constant of the Back curves. With it InBack at 0.5 is 0.25 * (1.35079 -
  // 1.70158), about -0.088, and OutBack mirrors that to about 1.088.
  const float s = 1.70158f;
  const struct {
    Ease ease;
    float t;
    float expected;
  } cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      // The screen fader's opacity curves.
      {Ease::OutQuad, 0.3f, 0.3f * (2 - 0.3f)},
      {Ease::InQuad, 0.3f, 0.09f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutSine, 1.f / 3, 0.5f},
      {Ease::InSine, 2.f / 3, 0.5f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 1 - 0.03125f},
      // The flying coin's two curves.
      {Ease::InCirc, 0.5f, 1 - std::sqrt(0.75f)},
      {Ease::InBack, 0.5f, 0.25f * ((s + 1) * 0.5f - s)},
      {Ease::OutBack, 0.5f, 1 + 0.25f * (s - (s + 1) * 0.5f)},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 1 - 0.765625f},
      {Ease::OutElastic, 0.075f, 1.f},  // the wave crosses 1 at its shift
  };
  // The tolerance absorbs float rounding in curves built on sines, roots and powers.
  for (const auto& c : cases)
    EXPECT_NEAR(Platform::Evaluate(c.ease, c.t), c.expected, 1e-5f) << Platform::EaseName(c.ease) << " at " << c.t;
}

TEST(Ease, BackAndElasticOvershoot) {
  EXPECT_LT(Platform::Evaluate(Ease::InBack, 0.2f), 0.f);  // the coin dips away first
  EXPECT_GT(Platform::Evaluate(Ease::OutBack, 0.8f), 1.f);
  // Twice the time at which the table above has the wave crossing 1, so the curve is above its end
  // value here.
  EXPECT_GT(Platform::Evaluate(Ease::OutElastic, 0.15f), 1.f);
}

}  // namespace
