#pragma once
// Easing curves of the tween engine: the same named families as the game's own easing
// helpers (Penner's equations; back overshoot 1.70158, elastic period 0.3), expressed as
// progress: Evaluate(ease, 0) is 0 and Evaluate(ease, 1) is 1 for every curve, so a tween
// always lands exactly on its end value.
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

// "OutQuad" and so on, for log lines and test names.
std::string_view EaseName(Ease ease);

}  // namespace Platform
