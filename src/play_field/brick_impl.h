#pragma once
#include "platform/handle.h"
#include "play_field/brick.h"
#include "play_field/brick_object.h"

namespace Platform {
class GameObject;
}

namespace Client::Object {

class BrickImpl final : public Brick {
 public:
  BrickImpl() = default;
  ~BrickImpl() override;
  BrickImpl(const BrickImpl&) = delete;
  BrickImpl& operator=(const BrickImpl&) = delete;

  Platform::Event<Brick*>& onStartMove() override { return on_start_move_; }
  Platform::Event<Brick*>& onStopMove() override { return on_stop_move_; }

  int brickUID() const override { return brick_uid_; }
  void SetBrickUID(int brick_uid) { brick_uid_ = brick_uid; }
  int brickID() const override;
  void SetBrickID(int brick_id) { brick_id_ = brick_id; }
  bool isDestroyable() const override { return destroyable_; }
  void SetDestroyable(bool destroyable) { destroyable_ = destroyable; }
  bool isStopped() const;
  Data::Definition::BrickType brickType() const override;
  Platform::Vec3 position() const override;
  void SetPosition(Platform::Vec3 position);
  int tilePosX() const override;
  int tilePosY() const override;
  Platform::Vec2 tilePos() const override;
  int hp() const override;
  Info::Game::BrickInfo* brickInfo() const override;
  BrickObject* brickObject() const { return brick_object_.get(); }

  // Creates the record (when the brick has none yet) and the scene object under the game
  // root, then colours the brick for its hit points.
  void Init(Platform::GameObject* game_root);
  // Deletes the record, so the brick is no longer saved, and removes the scene object.
  void UnInit();
  void MoveFrame();

  void Show(bool show) override;
  void SetTilePos(Platform::Vec2 tile_pos) override;
  void SetHp(int hp) override;
  void Ready() override;
  void Move() override;
  void Destroy() override;
  bool Damage(int power) override;

 private:
  void ForwardStartMove(Brick* brick) { on_start_move_.Raise(brick); }
  void ForwardStopMove(Brick* brick) { on_stop_move_.Raise(brick); }
  void RefreshBrickColor();

  int brick_uid_ = 0;
  mutable int brick_id_ = 0;
  bool destroyable_ = false;
  Platform::Handle<BrickObject> brick_object_;
  Platform::Event<Brick*> on_start_move_;
  Platform::Event<Brick*> on_stop_move_;
};

}  // namespace Client::Object
