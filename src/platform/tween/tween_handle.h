#pragma once
// Fluent handles to running tweens and sequences. A handle is a weak reference: once its
// tween has finished, been killed, or lost its target, every query reads none and every
// setter does nothing, so game code may keep handles as long as it likes.
//
//   Tweens::Move(coin, target, 0.5f).SetEase(Ease::InCirc).OnComplete([&] { ... });
//
//   SequenceHandle pop = Tweens::Sequence();
//   pop.Append(Tweens::Scale(node, 0.9f, 0.05f)).Append(Tweens::Scale(node, 1.f, 0.05f));
//
// Configure a tween (ease, delay, loops) before adding it to a sequence: the sequence lays
// out its timeline from the lengths its members have when they are added.
#include <cstdint>
#include <memory>

#include "platform/handle.h"
#include "platform/inline_function.h"
#include "platform/math.h"
#include "platform/tween/ease.h"

namespace Platform {

class GameObject;
class TweenSystem;

// What a tween calls and reads. A lambda holding a Handle (and a pointer or two) is kept
// inside: making, copying and calling one allocates nothing.
using TweenCallback = InlineFunction<void()>;
using TweenGetter = InlineFunction<float()>;
using TweenSetter = InlineFunction<void(float)>;

enum class LoopType {
  Restart,  // every loop runs from the start value to the end value
  Yoyo,     // every second loop runs back again
};

class TweenHandle {
 public:
  TweenHandle() = default;

  // Still running (or waiting out its delay). False once finished, killed or orphaned.
  bool IsActive() const;
  explicit operator bool() const { return IsActive(); }

  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetDelay(float seconds);
  // count: how many times it plays (1 = once); -1 repeats until killed.
  TweenHandle& SetLoops(int count, LoopType type = LoopType::Restart);
  // Real time instead of game time: keeps running while the game is paused (time scale 0).
  TweenHandle& SetUnscaledTime(bool unscaled = true);
  // The start value; by default it is read from the target when the tween starts (after
  // its delay). A float sets all three components of a vector property.
  TweenHandle& SetFrom(float from);
  TweenHandle& SetFrom(Vec3 from);
  // Ties the tween's life to an object (for float tweens, which have no target of their own).
  TweenHandle& SetTarget(GameObject& target);
  // Runs once, when the tween reaches its end (not when it is killed).
  TweenHandle& OnComplete(TweenCallback callback);
  // Runs after every step that moved the tween.
  TweenHandle& OnUpdate(TweenCallback callback);

  // Stops the tween where it is. With complete, it jumps to its end value first and its
  // completion call runs. A tween inside a sequence kills the whole sequence.
  void Kill(bool complete = false);

  // Seconds played so far, the delay included (0 for none).
  float Elapsed() const;
  // One play's length; with loops, the whole length (-1 when it repeats forever).
  float Duration(bool include_loops = true) const;

  bool operator==(const TweenHandle& other) const {
    return system_ == other.system_ && index_ == other.index_ && generation_ == other.generation_;
  }

 protected:
  friend class TweenSystem;
  TweenHandle(TweenSystem* system, std::weak_ptr<Lifetime> life, std::uint32_t index, std::uint32_t generation)
      : system_(system), life_(std::move(life)), index_(index), generation_(generation) {}
  TweenSystem* system() const;

  TweenSystem* system_ = nullptr;
  std::weak_ptr<Lifetime> life_;  // the system's, so a handle outliving its engine reads none
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

// A timeline of tweens, intervals and callbacks. Members are added before it starts playing
// (in the frame it is made); afterwards additions are refused with a warning.
class SequenceHandle : public TweenHandle {
 public:
  SequenceHandle() = default;

  // After everything added so far.
  SequenceHandle& Append(const TweenHandle& tween);
  // Together with the member added last (same start time).
  SequenceHandle& Join(const TweenHandle& tween);
  // At a given time from the sequence's start.
  SequenceHandle& Insert(float at_seconds, const TweenHandle& tween);
  SequenceHandle& AppendInterval(float seconds);
  SequenceHandle& AppendCallback(TweenCallback callback);
  SequenceHandle& InsertCallback(float at_seconds, TweenCallback callback);

  SequenceHandle& SetEase(Ease) = delete;  // a sequence plays its members' own curves
  SequenceHandle& SetDelay(float seconds) { TweenHandle::SetDelay(seconds); return *this; }
  SequenceHandle& SetLoops(int count, LoopType type = LoopType::Restart) {
    TweenHandle::SetLoops(count, type);
    return *this;
  }
  SequenceHandle& SetUnscaledTime(bool unscaled = true) {
    TweenHandle::SetUnscaledTime(unscaled);
    return *this;
  }
  SequenceHandle& SetTarget(GameObject& target) { TweenHandle::SetTarget(target); return *this; }
  SequenceHandle& OnComplete(TweenCallback callback) {
    TweenHandle::OnComplete(std::move(callback));
    return *this;
  }
  SequenceHandle& OnUpdate(TweenCallback callback) {
    TweenHandle::OnUpdate(std::move(callback));
    return *this;
  }

 private:
  friend class TweenSystem;
  explicit SequenceHandle(const TweenHandle& base) : TweenHandle(base) {}
};

}  // namespace Platform
