#pragma once
// Put on a control: a tap shrinks it and lets it grow back (90 % and back in 0.1 s each way
// unless the scene sets other values), in real time, so it also answers over a paused game.
#include "core/mono_cache.h"
#include "platform/tween/tween_handle.h"
#include "platform/ui/pointer_events.h"

namespace Client::Base::UI {

class ClickScale : public MonoCache, public Platform::PointerClickHandler {
 public:
  float scale() const { return scale_; }
  void SetScale(float scale) { scale_ = scale; }
  float time() const { return time_; }
  void SetTime(float time) { time_ = time; }

  // Starts the press animation. A tap while it runs leaves it running and starts no second
  // one: two overlapping bounces would end with the control stuck part-way down.
  void Play();
  bool isPlaying() const { return tween_.IsActive(); }

  void OnPointerClick(const Platform::PointerEventData&) override { Play(); }

 private:
  float scale_ = 0.9f;
  float time_ = 0.1f;
  Platform::TweenHandle tween_;
};

}  // namespace Client::Base::UI
