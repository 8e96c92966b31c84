#include "core/ease_in_out.h"

#include <cmath>

namespace Client::Base {
namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

float PunchAdapter(float /*start*/, float end, float value) { return EaseInOut::punch(end, value); }

struct Entry {
  EaseType type;
  std::string_view name;
  EaseInOut::Function function;
};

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

float EaseInOut::clerp(float start, float end, float value) {
  constexpr float kHalf = 180.f;
  const float d = end - start;
  if (d < -kHalf) return start + (360.f - start + end) * value;
  if (d > kHalf) return start - (360.f - end + start) * value;
  return start + d * value;
}

float EaseInOut::spring(float start, float end, float value) {
  const float v = Clamp01(value);
  const float shaped = (v + std::sin(v * kPi * (0.2f + 2.5f * v * v * v)) * std::pow(1.f - v, 2.2f)) *
                       (1.f + 1.2f * (1.f - v));
  return start + (end - start) * shaped;
}

float EaseInOut::punch(float amplitude, float value) {
  if (value == 0 || value == 1) return 0;
  return amplitude * std::pow(2.f, -10.f * value) * std::sin(value * 2.f * kPi / kElasticPeriod);
}

float EaseInOut::easeInQuad(float start, float end, float v) { return (end - start) * v * v + start; }
float EaseInOut::easeOutQuad(float start, float end, float v) { return -(end - start) * v * (v - 2) + start; }
float EaseInOut::easeInOutQuad(float start, float end, float v) {
  const float d = end - start;
  v *= 2;
  if (v < 1) return d / 2 * v * v + start;
  v -= 1;
  return -d / 2 * (v * (v - 2) - 1) + start;
}

float EaseInOut::easeInCubic(float start, float end, float v) { return (end - start) * v * v * v + start; }
float EaseInOut::easeOutCubic(float start, float end, float v) {
  v -= 1;
  return (end - start) * (v * v * v + 1) + start;
}
float EaseInOut::easeInOutCubic(float start, float end, float v) {
  const float d = end - start;
  v *= 2;
  if (v < 1) return d / 2 * v * v * v + start;
  v -= 2;
  return d / 2 * (v * v * v + 2) + start;
}

float EaseInOut::easeInQuart(float start, float end, float v) { return (end - start) * v * v * v * v + start; }
float EaseInOut::easeOutQuart(float start, float end, float v) {
  v -= 1;
  return -(end - start) * (v * v * v * v - 1) + start;
}
float EaseInOut::easeInOutQuart(float start, float end, float v) {
  const float d = end - start;
  v *= 2;
  if (v < 1) return d / 2 * v * v * v * v + start;
  v -= 2;
  return -d / 2 * (v * v * v * v - 2) + start;
}

float EaseInOut::easeInQuint(float start, float end, float v) { return (end - start) * v * v * v * v * v + start; }
float EaseInOut::easeOutQuint(float start, float end, float v) {
  v -= 1;
  return (end - start) * (v * v * v * v * v + 1) + start;
}
float EaseInOut::easeInOutQuint(float start, float end, float v) {
  const float d = end - start;
  v *= 2;
  if (v < 1) return d / 2 * v * v * v * v * v + start;
  v -= 2;
  return d / 2 * (v * v * v * v * v + 2) + start;
}

float EaseInOut::easeInSine(float start, float end, float v) {
  const float d = end - start;
  return -d * std::cos(v * (kPi / 2)) + d + start;
}
float EaseInOut::easeOutSine(float start, float end, float v) { return (end - start) * std::sin(v * (kPi / 2)) + start; }
float EaseInOut::easeInOutSine(float start, float end, float v) {
  return -(end - start) / 2 * (std::cos(kPi * v) - 1) + start;
}

float EaseInOut::easeInExpo(float start, float end, float v) {
  return (end - start) * std::pow(2.f, 10 * (v - 1)) + start;
}
float EaseInOut::easeOutExpo(float start, float end, float v) {
  return (end - start) * (-std::pow(2.f, -10 * v) + 1) + start;
}
float EaseInOut::easeInOutExpo(float start, float end, float v) {
  const float d = end - start;
  v *= 2;
  if (v < 1) return d / 2 * std::pow(2.f, 10 * (v - 1)) + start;
  v -= 1;
  return d / 2 * (-std::pow(2.f, -10 * v) + 2) + start;
}

float EaseInOut::easeInCirc(float start, float end, float v) {
  return -(end - start) * (std::sqrt(1 - v * v) - 1) + start;
}
float EaseInOut::easeOutCirc(float start, float end, float v) {
  v -= 1;
  return (end - start) * std::sqrt(1 - v * v) + start;
}
float EaseInOut::easeInOutCirc(float start, float end, float v) {
  const float d = end - start;
  v *= 2;
  if (v < 1) return -d / 2 * (std::sqrt(1 - v * v) - 1) + start;
  v -= 2;
  return d / 2 * (std::sqrt(1 - v * v) + 1) + start;
}

float EaseInOut::easeOutBounce(float start, float end, float v) {
  constexpr float kFactor = 7.5625f;
  const float d = end - start;
  if (v < 1 / 2.75f) return d * (kFactor * v * v) + start;
  if (v < 2 / 2.75f) {
    v -= 1.5f / 2.75f;
    return d * (kFactor * v * v + 0.75f) + start;
  }
  if (v < 2.5f / 2.75f) {
    v -= 2.25f / 2.75f;
    return d * (kFactor * v * v + 0.9375f) + start;
  }
  v -= 2.625f / 2.75f;
  return d * (kFactor * v * v + 0.984375f) + start;
}
float EaseInOut::easeInBounce(float start, float end, float v) {
  const float d = end - start;
  return d - easeOutBounce(0, d, 1 - v) + start;
}
float EaseInOut::easeInOutBounce(float start, float end, float v) {
  const float d = end - start;
  if (v < 0.5f) return easeInBounce(0, d, v * 2) * 0.5f + start;
  return easeOutBounce(0, d, v * 2 - 1) * 0.5f + d * 0.5f + start;
}

float EaseInOut::easeInBack(float start, float end, float v) {
  constexpr float s = kBackOvershoot;
  return (end - start) * v * v * ((s + 1) * v - s) + start;
}
float EaseInOut::easeOutBack(float start, float end, float v) {
  constexpr float s = kBackOvershoot;
  v -= 1;
  return (end - start) * (v * v * ((s + 1) * v + s) + 1) + start;
}
float EaseInOut::easeInOutBack(float start, float end, float v) {
  constexpr float s = kBackOvershoot * 1.525f;
  const float d = end - start;
  v *= 2;
  if (v < 1) return d / 2 * (v * v * ((s + 1) * v - s)) + start;
  v -= 2;
  return d / 2 * (v * v * ((s + 1) * v + s) + 2) + start;
}

float EaseInOut::easeInElastic(float start, float end, float v) {
  const float d = end - start;
  if (v == 0) return start;
  if (v == 1) return end;
  constexpr float p = kElasticPeriod;
  constexpr float s = p / 4;
  v -= 1;
  return -(d * std::pow(2.f, 10 * v) * std::sin((v - s) * (2 * kPi) / p)) + start;
}
float EaseInOut::easeOutElastic(float start, float end, float v) {
  const float d = end - start;
  if (v == 0) return start;
  if (v == 1) return end;
  constexpr float p = kElasticPeriod;
  constexpr float s = p / 4;
  return d * std::pow(2.f, -10 * v) * std::sin((v - s) * (2 * kPi) / p) + d + start;
}
float EaseInOut::easeInOutElastic(float start, float end, float v) {
  const float d = end - start;
  if (v == 0) return start;
  v *= 2;
  if (v == 2) return end;
  constexpr float p = kElasticPeriod;
  constexpr float s = p / 4;
  v -= 1;
  if (v < 0) return -0.5f * (d * std::pow(2.f, 10 * v) * std::sin((v - s) * (2 * kPi) / p)) + start;
  return d * std::pow(2.f, -10 * v) * std::sin((v - s) * (2 * kPi) / p) * 0.5f + d + start;
}

EaseInOut::Function EaseInOut::Get(EaseType type) {
  for (const auto& entry : kEntries)
    if (entry.type == type) return entry.function;
  return &linear;
}

float EaseInOut::Evaluate(EaseType type, float start, float end, float value) {
  return Get(type)(start, end, value);
}

std::optional<EaseType> EaseInOut::FromName(std::string_view name) {
  for (const auto& entry : kEntries)
    if (entry.name == name) return entry.type;
  return std::nullopt;
}

std::string_view EaseInOut::Name(EaseType type) {
  for (const auto& entry : kEntries)
    if (entry.type == type) return entry.name;
  return "linear";
}

}  // namespace Client::Base
