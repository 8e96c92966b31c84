/*
 * Computes eased values between two ends and links each curve's type, name and function through
 * one table. Evaluate goes through Get, which searches that table; FromName and Name search the
 * same table for text. The curves are pure functions without shared state, so calls may come in
 * any order.
 */
#include "core/ease_in_out.h"

#include <cmath>

#include "platform/math.h"
#include "platform/tween/ease.h"

namespace Client::Base {
namespace {

using Platform::Clamp01;
using Platform::kPi;

constexpr float kElasticPeriod = 0.3f;  // punch swings as the elastic curves do

// punch has no start value, so this gives it the three-argument shape that the table's function
// pointers need.
float PunchAdapter(float /*start*/, float end, float value) { return EaseInOut::punch(end, value); }

struct Entry {
  EaseType type;
  std::string_view name;
  EaseInOut::Function function;
};

// One name yields the enumerator, its text and its function, so the three cannot drift apart.
#define VOLLEY_EASE(name) Entry{EaseType::name, #name, &EaseInOut::name}
constexpr Entry kEntries[EaseInOut::kCount] = {
    VOLLEY_EASE(easeInQuad),    VOLLEY_EASE(easeOutQuad),    VOLLEY_EASE(easeInOutQuad),
    VOLLEY_EASE(easeInCubic),   VOLLEY_EASE(easeOutCubic),   VOLLEY_EASE(easeInOutCubic),
    VOLLEY_EASE(easeInQuart),   VOLLEY_EASE(easeOutQuart),   VOLLEY_EASE(easeInOutQuart),
    VOLLEY_EASE(easeInQuint),   VOLLEY_EASE(easeOutQuint),   VOLLEY_EASE(easeInOutQuint),
    VOLLEY_EASE(easeInSine),    VOLLEY_EASE(easeOutSine),    VOLLEY_EASE(easeInOutSine),
    VOLLEY_EASE(easeInExpo),    VOLLEY_EASE(easeOutExpo),    VOLLEY_EASE(easeInOutExpo),
    VOLLEY_EASE(easeInCirc),    VOLLEY_EASE(easeOutCirc),    VOLLEY_EASE(easeInOutCirc),
    VOLLEY_EASE(linear),        VOLLEY_EASE(spring),
    VOLLEY_EASE(easeInBounce),  VOLLEY_EASE(easeOutBounce),  VOLLEY_EASE(easeInOutBounce),
    VOLLEY_EASE(easeInBack),    VOLLEY_EASE(easeOutBack),    VOLLEY_EASE(easeInOutBack),
    VOLLEY_EASE(easeInElastic), VOLLEY_EASE(easeOutElastic), VOLLEY_EASE(easeInOutElastic),
    VOLLEY_EASE(clerp),         Entry{EaseType::punch, "punch", &PunchAdapter},
};
#undef VOLLEY_EASE

}  // namespace

float EaseInOut::linear(float start, float end, float value) { return start + (end - start) * Clamp01(value); }

// The result is not wrapped into 0 to 360: from 350 to 10 the difference is -340, so it climbs by
// 20 and ends at 370; from 10 to 350 it falls to -10. The value is not clamped.
float EaseInOut::clerp(float start, float end, float value) {
  constexpr float kHalf = 180.f;
  const float d = end - start;
  if (d < -kHalf) return start + (360.f - start + end) * value;
  if (d > kHalf) return start - (360.f - end + start) * value;
  return start + d * value;
}

// Starts and ends exactly on its ends, but passes the end on the way: at 0.5 the shaped value is
// about 1.05. The clamp also keeps 1 - v from going negative, for which the fractional power would
// give NaN.
float EaseInOut::spring(float start, float end, float value) {
  const float v = Clamp01(value);
  const float shaped = (v + std::sin(v * kPi * (0.2f + 2.5f * v * v * v)) * std::pow(1.f - v, 2.2f)) *
                       (1.f + 1.2f * (1.f - v));
  return start + (end - start) * shaped;
}

float EaseInOut::punch(float amplitude, float value) {
  // At 1 the formula still leaves about 0.0008 of the amplitude, so the exact zero lets the object
  // come to rest where it began.
  if (value == 0 || value == 1) return 0;
  return amplitude * std::pow(2.f, -10.f * value) * std::sin(value * 2.f * kPi / kElasticPeriod);
}

// The Penner families are the engine's curves, scaled from start to end.
#define VOLLEY_PENNER(name, curve)                                  \
  float EaseInOut::name(float start, float end, float value) {      \
    return start + (end - start) * Platform::Curve(Platform::Ease::curve, value); \
  }
// A curve result of 0 gives start and 1 gives end; results outside that range are not clamped
// here, so overshoot goes past the ends.
VOLLEY_PENNER(easeInQuad, InQuad)
VOLLEY_PENNER(easeOutQuad, OutQuad)
VOLLEY_PENNER(easeInOutQuad, InOutQuad)
VOLLEY_PENNER(easeInCubic, InCubic)
VOLLEY_PENNER(easeOutCubic, OutCubic)
VOLLEY_PENNER(easeInOutCubic, InOutCubic)
VOLLEY_PENNER(easeInQuart, InQuart)
VOLLEY_PENNER(easeOutQuart, OutQuart)
VOLLEY_PENNER(easeInOutQuart, InOutQuart)
VOLLEY_PENNER(easeInQuint, InQuint)
VOLLEY_PENNER(easeOutQuint, OutQuint)
VOLLEY_PENNER(easeInOutQuint, InOutQuint)
VOLLEY_PENNER(easeInSine, InSine)
VOLLEY_PENNER(easeOutSine, OutSine)
VOLLEY_PENNER(easeInOutSine, InOutSine)
VOLLEY_PENNER(easeInExpo, InExpo)
VOLLEY_PENNER(easeOutExpo, OutExpo)
VOLLEY_PENNER(easeInOutExpo, InOutExpo)
VOLLEY_PENNER(easeInCirc, InCirc)
VOLLEY_PENNER(easeOutCirc, OutCirc)
VOLLEY_PENNER(easeInOutCirc, InOutCirc)
VOLLEY_PENNER(easeInBounce, InBounce)
VOLLEY_PENNER(easeOutBounce, OutBounce)
VOLLEY_PENNER(easeInOutBounce, InOutBounce)
VOLLEY_PENNER(easeInBack, InBack)
VOLLEY_PENNER(easeOutBack, OutBack)
VOLLEY_PENNER(easeInOutBack, InOutBack)
VOLLEY_PENNER(easeInElastic, InElastic)
VOLLEY_PENNER(easeOutElastic, OutElastic)
VOLLEY_PENNER(easeInOutElastic, InOutElastic)
#undef VOLLEY_PENNER

EaseInOut::Function EaseInOut::Get(EaseType type) {
  for (const auto& entry : kEntries)
    if (entry.type == type) return entry.function;
  // A type without an entry moves linearly, so the caller always gets a function it can call.
  return &linear;
}

float EaseInOut::Evaluate(EaseType type, float start, float end, float value) {
  return Get(type)(start, end, value);
}

std::optional<EaseType> EaseInOut::FromName(std::string_view name) {
  // The match is exact and case-sensitive.
  for (const auto& entry : kEntries)
    if (entry.name == name) return entry.type;
  return std::nullopt;
}

std::string_view EaseInOut::Name(EaseType type) {
  for (const auto& entry : kEntries)
    if (entry.type == type) return entry.name;
  // Agrees with the fallback in Get, so the reported name fits the curve that runs.
  return "linear";
}

}  // namespace Client::Base
