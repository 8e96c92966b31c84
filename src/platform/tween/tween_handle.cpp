/*
 * Turns calls on a handle into changes to a node in the tween system's pool. Nothing of the tween
 * is stored in the handle, so a call looks the node up again by index and generation and does
 * nothing, or reads zero or false, when it is gone. Setters go through EditableFor, which also
 * turns away a tween whose root is killed or done. The sequence methods work out a start time from
 * the node's pass_length and last_start, then leave the checks and the sorted insert to AddMember
 * and AddCallback.
 */
#include "platform/tween/tween_handle.h"

#include <algorithm>
#include <limits>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/tween/tween_system.h"

namespace Platform {

// The raw pointer is given out only while the system's Lifetime exists and is marked alive. A
// default-made handle has an empty life_ and so yields null.
TweenSystem* TweenHandle::system() const {
  const auto life = life_.lock();
  return life && life->alive ? system_ : nullptr;
}

bool TweenHandle::IsActive() const {
  TweenSystem* sys = system();
  const TweenSystem::Node* node = sys ? sys->Resolve(index_, generation_) : nullptr;
  return node && sys->IsLive(*node);
}

// Settings apply to anything not yet finished or killed (a handle may be configured in the
// frame it was made, before its first step).
TweenHandle& TweenHandle::SetEase(Ease ease) {
  auto* node = TweenSystem::EditableFor(*this);
  if (node) node->ease = ease;
  return *this;
}

// Positions are measured with the delay included, so changing it after the start would shift the
// tween along its curve. A tween marks its start with started, a sequence with pass_begun.
TweenHandle& TweenHandle::SetDelay(float seconds) {
  auto* node = TweenSystem::EditableFor(*this);
  if (node && !node->started && !node->pass_begun) node->delay = std::max(0.f, seconds);
  return *this;
}

// Any negative count is stored as -1 and 0 becomes 1, so loops is never 0. LoopsOf decides later
// whether -1 is really played endlessly.
TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
  auto* node = TweenSystem::EditableFor(*this);
  if (!node) return *this;
  node->loops = count < 0 ? -1 : std::max(1, count);
  node->loop_type = type;
  return *this;
}

TweenHandle& TweenHandle::SetUnscaledTime(bool unscaled) {
  auto* node = TweenSystem::EditableFor(*this);
  if (node) node->unscaled = unscaled;
  return *this;
}

TweenHandle& TweenHandle::SetFrom(float from) { return SetFrom(Vec3{from, from, from}); }

// from_fixed keeps Capture from overwriting this value at the start. A sequence has no value of
// its own, so the call is ignored there.
TweenHandle& TweenHandle::SetFrom(Vec3 from) {
  auto* node = TweenSystem::EditableFor(*this);
  if (!node || node->property == TweenSystem::Property::Sequence) return *this;
  node->from = from;
  node->from_fixed = true;
  return *this;
}

// The link is held beside the tween's own target: losing either one ends the tween, and killing by
// object matches both.
TweenHandle& TweenHandle::SetTarget(GameObject& target) {
  auto* node = TweenSystem::EditableFor(*this);
  if (!node) return *this;
  node->link.Reset(&target);
  node->has_link = true;
  return *this;
}

TweenHandle& TweenHandle::OnComplete(TweenCallback callback) {
  auto* node = TweenSystem::EditableFor(*this);
  if (node) node->on_complete = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::OnUpdate(TweenCallback callback) {
  auto* node = TweenSystem::EditableFor(*this);
  if (node) node->on_update = std::move(callback);
  return *this;
}

void TweenHandle::Kill(bool complete) {
  TweenSystem* sys = system();
  if (TweenSystem::Node* node = sys ? sys->Resolve(index_, generation_) : nullptr) sys->Kill(*node, complete);
}

float TweenHandle::Elapsed() const {
  TweenSystem* sys = system();
  const TweenSystem::Node* node = sys ? sys->Resolve(index_, generation_) : nullptr;
  return node ? static_cast<float>(node->position) : 0.f;
}

// With a delay of 0.5, a duration of 1 and 3 loops this gives 3.5, or 1 without loops, where the
// delay is left out too.
float TweenHandle::Duration(bool include_loops) const {
  TweenSystem* sys = system();
  const TweenSystem::Node* node = sys ? sys->Resolve(index_, generation_) : nullptr;
  if (!node) return 0;
  if (!include_loops)
    return static_cast<float>(node->property == TweenSystem::Property::Sequence ? node->pass_length
                                                                                 : node->duration);
  const double total = sys->TotalLength(*node);
  return total == std::numeric_limits<double>::infinity() ? -1.f : static_cast<float>(total);
}

// ---- sequences

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
  // pass_length is the end of the longest-reaching member so far: appending 0.3 s and then 0.2 s
  // starts them at 0 and 0.3 and leaves it at 0.5.
  TweenSystem* sys = system();
  if (TweenSystem::Node* node = sys ? sys->Resolve(index_, generation_) : nullptr)
    sys->AddMember(index_, tween, node->pass_length);
  return *this;
}

// last_start is also moved by intervals and callbacks, so a Join after AppendInterval starts
// together with the interval, not after it.
SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
  TweenSystem* sys = system();
  if (TweenSystem::Node* node = sys ? sys->Resolve(index_, generation_) : nullptr)
    sys->AddMember(index_, tween, node->last_start);
  return *this;
}

SequenceHandle& SequenceHandle::Insert(float at_seconds, const TweenHandle& tween) {
  TweenSystem* sys = system();
  if (sys && sys->Resolve(index_, generation_)) sys->AddMember(index_, tween, at_seconds);
  return *this;
}

// An interval adds no item, only length, so it never reaches AddMember and has to refuse a started
// sequence itself.
SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
  TweenSystem* sys = system();
  TweenSystem::Node* node = sys ? sys->Resolve(index_, generation_) : nullptr;
  if (!node) return *this;
  if (node->pass_begun || node->position > 0) {
    Log::Warning("[Tween] A sequence that has started playing takes no more members");
    return *this;
  }
  node->last_start = node->pass_length;
  node->pass_length += std::max(0.f, seconds);
  return *this;
}

// A callback takes no time: the next Append gets the same start and runs after it, since items
// with equal starts keep the order they were added in.
SequenceHandle& SequenceHandle::AppendCallback(TweenCallback callback) {
  TweenSystem* sys = system();
  if (TweenSystem::Node* node = sys ? sys->Resolve(index_, generation_) : nullptr)
    sys->AddCallback(index_, std::move(callback), node->pass_length);
  return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float at_seconds, TweenCallback callback) {
  TweenSystem* sys = system();
  if (sys && sys->Resolve(index_, generation_)) sys->AddCallback(index_, std::move(callback), at_seconds);
  return *this;
}

}  // namespace Platform
