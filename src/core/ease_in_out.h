#pragma once
// Named easing curves for tweens: f(start, end, value) with value running from 0 to 1.
// The Penner families (quad to elastic, each in, out and in-out) are the tween engine's
// curves (platform/tween/ease.h) scaled from start to end; four are of our own: linear
// (clamped), clerp (angles in degrees, the short way round), spring and punch.
#include <optional>
#include <string_view>

namespace Client::Base {

enum class EaseType {
  easeInQuad, easeOutQuad, easeInOutQuad,
  easeInCubic, easeOutCubic, easeInOutCubic,
  easeInQuart, easeOutQuart, easeInOutQuart,
  easeInQuint, easeOutQuint, easeInOutQuint,
  easeInSine, easeOutSine, easeInOutSine,
  easeInExpo, easeOutExpo, easeInOutExpo,
  easeInCirc, easeOutCirc, easeInOutCirc,
  linear, spring,
  easeInBounce, easeOutBounce, easeInOutBounce,
  easeInBack, easeOutBack, easeInOutBack,
  easeInElastic, easeOutElastic, easeInOutElastic,
  clerp, punch,
};

class EaseInOut {
 public:
  EaseInOut() = delete;
  using Function = float (*)(float start, float end, float value);

  static float linear(float start, float end, float value);
  static float clerp(float start, float end, float value);
  static float spring(float start, float end, float value);
  static float punch(float amplitude, float value);

  static float easeInQuad(float start, float end, float value);
  static float easeOutQuad(float start, float end, float value);
  static float easeInOutQuad(float start, float end, float value);
  static float easeInCubic(float start, float end, float value);
  static float easeOutCubic(float start, float end, float value);
  static float easeInOutCubic(float start, float end, float value);
  static float easeInQuart(float start, float end, float value);
  static float easeOutQuart(float start, float end, float value);
  static float easeInOutQuart(float start, float end, float value);
  static float easeInQuint(float start, float end, float value);
  static float easeOutQuint(float start, float end, float value);
  static float easeInOutQuint(float start, float end, float value);
  static float easeInSine(float start, float end, float value);
  static float easeOutSine(float start, float end, float value);
  static float easeInOutSine(float start, float end, float value);
  static float easeInExpo(float start, float end, float value);
  static float easeOutExpo(float start, float end, float value);
  static float easeInOutExpo(float start, float end, float value);
  static float easeInCirc(float start, float end, float value);
  static float easeOutCirc(float start, float end, float value);
  static float easeInOutCirc(float start, float end, float value);
  static float easeInBounce(float start, float end, float value);
  static float easeOutBounce(float start, float end, float value);
  static float easeInOutBounce(float start, float end, float value);
  static float easeInBack(float start, float end, float value);
  static float easeOutBack(float start, float end, float value);
  static float easeInOutBack(float start, float end, float value);
  static float easeInElastic(float start, float end, float value);
  static float easeOutElastic(float start, float end, float value);
  static float easeInOutElastic(float start, float end, float value);

  // The curve of a type. Punch reads `end` as its amplitude and ignores `start`.
  static float Evaluate(EaseType type, float start, float end, float value);
  static Function Get(EaseType type);
  // "easeOutBack" -> EaseType::easeOutBack; none for an unknown name.
  static std::optional<EaseType> FromName(std::string_view name);
  static std::string_view Name(EaseType type);
  static constexpr int kCount = 34;
};

}  // namespace Client::Base
