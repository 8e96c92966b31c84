#pragma once
// A brick of the play field as the turn rules see it. Its lasting state (unique id, brick
// id, tile position, hit points) lives in its brick record; the scene side is a BrickObject.
#include "definition/brick_type.h"
#include "platform/event.h"
#include "platform/math.h"

namespace Client::Info::Game {
class BrickInfo;
}

namespace Client::Object {

class Brick {
 public:
  virtual ~Brick() = default;

  virtual Platform::Event<Brick*>& onStartMove() = 0;
  virtual Platform::Event<Brick*>& onStopMove() = 0;

  virtual int brickUID() const = 0;
  virtual int brickID() const = 0;
  // The destroy animation has ended; the manager removes the brick at its next frame.
  virtual bool isDestroyable() const = 0;
  virtual Data::Definition::BrickType brickType() const = 0;
  virtual Platform::Vec3 position() const = 0;
  virtual int tilePosX() const = 0;
  virtual int tilePosY() const = 0;
  virtual Platform::Vec2 tilePos() const = 0;
  virtual int hp() const = 0;
  virtual Info::Game::BrickInfo* brickInfo() const = 0;

  virtual void Show(bool show) = 0;
  virtual void SetTilePos(Platform::Vec2 tile_pos) = 0;
  virtual void SetHp(int hp) = 0;
  // Puts the brick on its tile at once.
  virtual void Ready() = 0;
  // One row down (at the brick's next frame).
  virtual void Move() = 0;
  virtual void Destroy() = 0;
  // True when this hit destroyed the brick. A brick already at 0 hit points answers false
  // and changes nothing, so two contacts in one instant cannot destroy it twice.
  virtual bool Damage(int power) = 0;
};

}  // namespace Client::Object
