#pragma once
// The scene side of the launcher: a ball of the player's selected skin at the launch point.
#include "core/mono_cache.h"
#include "platform/handle.h"
#include "platform/render/sprite_renderer.h"

namespace Client::Object {

class Actor;
class ActorImpl;

class ActorObject : public Base::MonoCache {
 public:
  // ---- template setting
  void SetBallRenderer(Platform::SpriteRenderer* renderer) { ball_renderer_.Reset(renderer); }
  Platform::SpriteRenderer* ballRenderer() const { return ball_renderer_.get(); }

  Actor* owner() const;
  // Takes the selected ball's skin; without a selected ball the template's picture stays.
  void Init(ActorImpl* owner);
  void UnInit() { owner_ = nullptr; }
  void MoveFrame() {}

 private:
  ActorImpl* owner_ = nullptr;
  Platform::Handle<Platform::SpriteRenderer> ball_renderer_;
};

}  // namespace Client::Object
