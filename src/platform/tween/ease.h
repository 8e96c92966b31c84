#pragma once
// The one set of Penner's easing equations (back overshoot 1.70158, 1.70158 * 1.525 in-out;
// elastic period 0.3 with the shift 0.3 / 4; bounce factor 7.5625), expressed as progress
// from 0 to 1. The tween engine uses Evaluate: Evaluate(ease, 0) is 0 and Evaluate(ease, 1)
// is 1 for every curve, so a tween always lands exactly on its end value. The game's named
// curves (Client::Base::EaseInOut) are Curve scaled from start to end.
#include <string_view>

namespace Platform {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The curve a tween uses when it is given none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Progress at time fraction t (clamped to 0..1). Back and elastic overshoot 0..1 in between.
float Evaluate(Ease ease, float t);

// The equation itself at t, unclamped, with the end points it gives of itself (the expo
// curves miss 0 and 1 by 2^-10).
float Curve(Ease ease, float t);

// "OutQuad" and so on, for log lines and test names.
std::string_view EaseName(Ease ease);

}  // namespace Platform
