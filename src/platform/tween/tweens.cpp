/*
 * Turns each kind of tween into a request to the TweenSystem of one engine, which keeps the tween
 * and hands back the handle. Transform tweens share one helper and differ only in the property and
 * in how the goal is packed into a Vec3; fades and plain floats pass a getter and setter instead.
 * A creating call adds the system if the engine has none yet, while Kill only looks for an
 * existing one.
 */
#include "platform/tween/tweens.h"

#include "platform/engine.h"
#include "platform/tween/tween_system.h"

namespace Platform::Tweens {
namespace {

using Property = TweenSystem::Property;

TweenHandle TransformTween(GameObject& target, Property property, Vec3 to, float duration) {
  return TweenSystem::Of(target.engine()).CreateTransformTween(target, property, to, duration);
}

}  // namespace

TweenHandle Move(GameObject& target, Vec3 to, float duration) {
  return TransformTween(target, Property::Position, to, duration);
}

TweenHandle LocalMove(GameObject& target, Vec3 to, float duration) {
  return TransformTween(target, Property::LocalPosition, to, duration);
}

TweenHandle LocalMoveX(GameObject& target, float to, float duration) {
  return TransformTween(target, Property::LocalX, {to, 0, 0}, duration);
}

// The goal sits in the vector's first component whatever the axis: 300 goes out as {300, 0, 0},
// and the property alone says that it is y. Angles are packed the same way.
TweenHandle LocalMoveY(GameObject& target, float to, float duration) {
  return TransformTween(target, Property::LocalY, {to, 0, 0}, duration);
}

TweenHandle Scale(GameObject& target, Vec3 to, float duration) {
  return TransformTween(target, Property::LocalScale, to, duration);
}

TweenHandle Scale(GameObject& target, float uniform, float duration) {
  return TransformTween(target, Property::LocalScale, {uniform, uniform, uniform}, duration);
}

TweenHandle Rotate(GameObject& target, float degrees, float duration) {
  return TransformTween(target, Property::Rotation, {degrees, 0, 0}, duration);
}

TweenHandle LocalRotate(GameObject& target, float degrees, float duration) {
  return TransformTween(target, Property::LocalRotation, {degrees, 0, 0}, duration);
}

TweenHandle Fade(GameObject& owner, FadeTarget alpha, float to, float duration) {
  return TweenSystem::Of(owner.engine())
      .CreateFloatTween(&owner, nullptr, std::move(alpha.getAlpha), std::move(alpha.setAlpha), to, duration);
}

// `fadeable` is captured by reference but only `component` is tied to the tween's life, so both
// must be the same object, as the Fade template passes them, or `fadeable` must live at least as
// long.
TweenHandle FadeComponent(const Component& component, IFadeable& fadeable, float to, float duration) {
  // The lambdas hold a reference to the component; the tween dies with it, before any use.
  return TweenSystem::Of(component.engine())
      .CreateFloatTween(
          nullptr, &component, [&fadeable] { return fadeable.fadeAlpha(); },
          [&fadeable](float alpha) { fadeable.SetFadeAlpha(alpha); }, to, duration);
}

TweenHandle Float(TweenGetter get, TweenSetter set, float to, float duration) {
  return TweenSystem::Of(Engine::Current()).CreateFloatTween(nullptr, nullptr, std::move(get), std::move(set), to,
                                                             duration);
}

// The owner decides both the engine and the tween's lifetime, so this works whichever engine is
// current.
TweenHandle Float(GameObject& owner, TweenGetter get, TweenSetter set, float to,
                  float duration) {
  return TweenSystem::Of(owner.engine()).CreateFloatTween(&owner, nullptr, std::move(get), std::move(set), to,
                                                          duration);
}

SequenceHandle Sequence() { return TweenSystem::Of(Engine::Current()).CreateSequence(); }

int Kill(const GameObject& target, bool complete) {
  // GetSystem rather than Of, so that killing does not create a system; without one nothing can be
  // playing and the count is 0.
  TweenSystem* system = target.engine().GetSystem<TweenSystem>();
  return system ? system->Kill(target, complete) : 0;
}

}  // namespace Platform::Tweens
