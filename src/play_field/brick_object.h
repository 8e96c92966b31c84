#pragma once
// The scene side of a brick: its picture, its collider (on this object, tagged by kind) and
// its state machine of four states. Raises onStartMove and onStopMove when it starts and
// stops moving; the brick forwards them.
#include <vector>

#include "core/mono_cache.h"
#include "core/state_machine_owner.h"
#include "platform/event.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/render/sprite_renderer.h"
#include "play_field/brick_state_type.h"

namespace Client::Object {

class Brick;
class BrickImpl;

// Its state requests are entered at the machine's next step.
class BrickObject : public Base::MonoCache,
                    public Base::StateMachineOwner<BrickStateType, Base::StateRequest::Deferred> {
 public:
  // ---- template settings
  void SetSpriteRenderer(Platform::SpriteRenderer* renderer) { sprite_renderer_.Reset(renderer); }
  // Hit point colour bands, low to high; empty for bricks that keep their own colours.
  void SetColorList(std::vector<Platform::Color> colors) { color_list_ = std::move(colors); }
  const std::vector<Platform::Color>& colorList() const { return color_list_; }

  Brick* owner() const;
  BrickImpl* ownerImpl() const { return owner_; }

  bool isStopped() const { return stopped_; }
  // Raises onStopMove when it turns true and onStartMove when it turns false.
  void SetStopped(bool stopped);
  bool isDestroyable() const;
  void SetDestroyable(bool destroyable);
  int tileX() const;
  int tileY() const;
  Platform::Vec2 tilePos() const;

  Platform::Color color() const;
  void SetColor(Platform::Color color);
  // The picture's own node: the damage and destroy animations scale it, not the collider.
  Platform::Transform* rendererTM() const;
  Platform::SpriteRenderer* spriteRenderer() const { return sprite_renderer_.get(); }
  bool enableCollider() const;
  void SetEnableCollider(bool enable);

  void Init(BrickImpl* owner);
  void UnInit();
  // Only drops the reference to the brick (the brick is going away without an UnInit).
  void ForgetOwner() { owner_ = nullptr; }
  void SetTilePos(Platform::Vec2 tile_pos);
  void RefreshBrickColor();

  Platform::Event<Brick*> onStartMove;
  Platform::Event<Brick*> onStopMove;

 private:
  using Machine = Base::StateMachineOwner<BrickStateType, Base::StateRequest::Deferred>;
  BrickImpl* owner_ = nullptr;
  Platform::Handle<Platform::SpriteRenderer> sprite_renderer_;
  std::vector<Platform::Color> color_list_;
  bool stopped_ = true;
};

}  // namespace Client::Object
