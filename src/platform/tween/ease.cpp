/*
 * Turns a time fraction into eased progress. Evaluate is the guarded entry: it clamps the
 * fraction, answers the two end points itself and passes what lies between to Curve. Curve is a
 * plain switch over the formulas and trusts its argument, with the bounce and elastic shapes built
 * from small helpers local to this file. Nothing here keeps state, so a result depends on the
 * arguments alone.
 */
#include "platform/tween/ease.h"

#include <cmath>

#include "platform/math.h"

namespace Platform {
namespace {

constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticShift = kElasticPeriod / 4;

// Four parabolas of equal steepness, each shifted along t and lifted so that neighbours meet at 1.
// At t = 1/2.75 the first gives 7.5625 / 2.75² = 1, and the second gives 0.25 + 0.75 = 1. Changing
// one constant alone opens a jump between arcs.
float OutBounce(float t) {
  constexpr float k = 7.5625f;
  if (t < 1 / 2.75f) return k * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return k * t * t + 0.984375f;
}

float InBounce(float t) { return 1 - OutBounce(1 - t); }

// The quarter-period shift makes the wave exactly -1 at 0, which is what lets OutElastic start at
// 1 · -1 + 1 = 0.
float ElasticWave(float t) { return std::sin((t - kElasticShift) * (2 * kPi) / kElasticPeriod); }

}  // namespace

float Curve(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;

    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return t * (2 - t);
    // The in-out curves are two halves that must meet at 0.5. Here the left half gives 2 · 0.25
    // there, and the right half has u = -1 and gives 1 - 1/2.
    case Ease::InOutQuad: {
      if (t < 0.5f) return 2 * t * t;
      const float u = 2 * t - 2;
      return 1 - u * u / 2;
    }

    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      const float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      const float u = 2 * t - 2;
      return u * u * u / 2 + 1;
    }

    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: {
      const float u = t - 1;
      return 1 - u * u * u * u;
    }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8 * t * t * t * t;
      const float u = 2 * t - 2;
      return 1 - u * u * u * u / 2;
    }

    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: {
      const float u = t - 1;
      return u * u * u * u * u + 1;
    }
    case Ease::InOutQuint: {
      if (t < 0.5f) return 16 * t * t * t * t * t;
      const float u = 2 * t - 2;
      return u * u * u * u * u / 2 + 1;
    }

    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;

    case Ease::InExpo: return std::pow(2.f, 10 * (t - 1));
    case Ease::OutExpo: return 1 - std::pow(2.f, -10 * t);
    case Ease::InOutExpo:
      if (t < 0.5f) return std::pow(2.f, 20 * t - 10) / 2;
      return (2 - std::pow(2.f, -20 * t + 10)) / 2;

    // Needs t no greater than 1: beyond that the root's argument is negative and the result is
    // NaN.
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: {
      const float u = t - 1;
      return std::sqrt(1 - u * u);
    }
    case Ease::InOutCirc: {
      if (t < 0.5f) {
        const float u = 2 * t;
        return (1 - std::sqrt(1 - u * u)) / 2;
      }
      const float u = 2 * t - 2;
      return (std::sqrt(1 - u * u) + 1) / 2;
    }

    // Dips below zero before rising: at t = 0.5 it is 0.25 · (1.35079 - 1.70158), about -0.088.
    case Ease::InBack: return t * t * ((kBackOvershoot + 1) * t - kBackOvershoot);
    case Ease::OutBack: {
      const float u = t - 1;
      return u * u * ((kBackOvershoot + 1) * u + kBackOvershoot) + 1;
    }
    case Ease::InOutBack: {
      constexpr float s = kBackInOutOvershoot;
      float u = 2 * t;
      if (u < 1) return u * u * ((s + 1) * u - s) / 2;
      u -= 2;
      return (u * u * ((s + 1) * u + s) + 2) / 2;
    }

    // Elastic curves are defined at their end points, as Penner writes them.
    case Ease::InElastic: {
      // Without this the formula would give about -0.0005 at t = 0 instead of 0.
      if (t == 0 || t == 1) return t;
      const float u = t - 1;
      return -std::pow(2.f, 10 * u) * ElasticWave(u);
    }
    case Ease::OutElastic:
      if (t == 0 || t == 1) return t;
      return std::pow(2.f, -10 * t) * ElasticWave(t) + 1;
    case Ease::InOutElastic: {
      if (t == 0 || t == 1) return t;
      // Runs from -1 to 1, so its sign picks the half; both halves give 0.5 at u = 0.
      const float u = 2 * t - 1;
      if (u < 0) return -std::pow(2.f, 10 * u) * ElasticWave(u) / 2;
      return std::pow(2.f, -10 * u) * ElasticWave(u) / 2 + 1;
    }

    case Ease::InBounce: return InBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce:
      if (t < 0.5f) return InBounce(2 * t) / 2;
      return OutBounce(2 * t - 1) / 2 + 0.5f;
  }
  // Reached only by a value outside the enum, which then behaves as Linear.
  return t;
}

float Evaluate(Ease ease, float t) {
  t = Clamp01(t);
  // Exact end points: several curves (expo, bounce) reach them only approximately.
  if (t == 0) return 0;
  if (t == 1) return 1;
  return Curve(ease, t);
}

std::string_view EaseName(Ease ease) {
  // Indexed by the enum's numeric value, so the order here must follow the declaration of Ease.
  static constexpr std::string_view kNames[kEaseCount] = {
      "Linear",
      "InQuad", "OutQuad", "InOutQuad",
      "InCubic", "OutCubic", "InOutCubic",
      "InQuart", "OutQuart", "InOutQuart",
      "InQuint", "OutQuint", "InOutQuint",
      "InSine", "OutSine", "InOutSine",
      "InExpo", "OutExpo", "InOutExpo",
      "InCirc", "OutCirc", "InOutCirc",
      "InBack", "OutBack", "InOutBack",
      "InElastic", "OutElastic", "InOutElastic",
      "InBounce", "OutBounce", "InOutBounce",
  };
  const int index = static_cast<int>(ease);
  // A number cast to Ease can lie outside the table, hence the check on both sides.
  return index >= 0 && index < kEaseCount ? kNames[index] : std::string_view("Unknown");
}

}  // namespace Platform
