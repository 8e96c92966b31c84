#pragma once
// The tween front door: one call per kind of tween, each returning a handle for the fluent
// settings. Every tween runs on the engine of its target; sequences on the current engine.
//
//   Tweens::Move(brick, tile_position, 0.3f).OnComplete([this] { nextable_ = true; });
//   Tweens::Scale(button, 0.9f, 0.1f).SetLoops(2, LoopType::Yoyo);
//   Tweens::Sequence().Append(Tweens::Fade(sprite, 0, 0.15f)).Join(Tweens::Scale(node, 1.5f, 0.15f));
//
// A rotation tween turns by the numeric difference of the angles (0 to 360 is one whole
// turn), not by the shortest way round.
#include <concepts>

#include "platform/component.h"
#include "platform/math.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_handle.h"

namespace Platform {

class GameObject;

// Anything with an opacity a fade can drive (sprites, pictures, texts).
class IFadeable {
 public:
  virtual ~IFadeable() = default;
  virtual float fadeAlpha() const = 0;
  virtual void SetFadeAlpha(float alpha) = 0;
};

// The same as a pair of functions, for things that do not implement IFadeable.
struct FadeTarget {
  TweenGetter getAlpha;
  TweenSetter setAlpha;
};

namespace Tweens {

TweenHandle Move(GameObject& target, Vec3 to, float duration);  // world position
TweenHandle LocalMove(GameObject& target, Vec3 to, float duration);
TweenHandle LocalMoveX(GameObject& target, float to, float duration);
TweenHandle LocalMoveY(GameObject& target, float to, float duration);
TweenHandle Scale(GameObject& target, Vec3 to, float duration);  // local scale
TweenHandle Scale(GameObject& target, float uniform, float duration);
TweenHandle Rotate(GameObject& target, float degrees, float duration);  // world z rotation
TweenHandle LocalRotate(GameObject& target, float degrees, float duration);

// Opacity, killed with `owner`.
TweenHandle Fade(GameObject& owner, FadeTarget alpha, float to, float duration);
// Opacity of a fadeable component, killed with the component.
TweenHandle FadeComponent(const Component& component, IFadeable& fadeable, float to, float duration);
template <typename T>
  requires std::derived_from<T, Component> && std::derived_from<T, IFadeable>
TweenHandle Fade(T& fadeable, float to, float duration) {
  return FadeComponent(fadeable, fadeable, to, duration);
}

// Any float through a getter and setter. Give it a target (SetTarget) when the setter
// touches an object, so that the tween dies with it.
TweenHandle Float(TweenGetter get, TweenSetter set, float to, float duration);
TweenHandle Float(GameObject& owner, TweenGetter get, TweenSetter set, float to,
                  float duration);

// An empty sequence on the current engine.
SequenceHandle Sequence();

// Kills every tween and sequence that moves `target`; returns how many.
int Kill(const GameObject& target, bool complete = false);

}  // namespace Tweens
}  // namespace Platform
