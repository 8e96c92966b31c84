#pragma once
// One brick on the field of the game in progress: its kind, tile and hit points.
#include "definition/brick_data.h"
#include "platform/math.h"

namespace Client::Info::Game {

class BrickInfo {
 public:
  virtual ~BrickInfo() = default;
  virtual int uniqueID() const = 0;
  virtual int brickID() const = 0;
  // The tile column and row, truncated toward zero.
  virtual int tilePosX() const = 0;
  virtual int tilePosY() const = 0;
  virtual Platform::Vec2 tilePos() const = 0;
  virtual int hp() const = 0;
  // The brick table record; none when the table has no such brick.
  virtual const Data::Definition::BrickData* definitionData() const = 0;
  virtual void SetTilePos(Platform::Vec2 tile_pos) = 0;
  virtual void SetHp(int hp) = 0;
  // Takes `power` hit points off a normal brick, all of them off any other kind; true when
  // the brick is destroyed (no hit points left).
  virtual bool Damage(int power) = 0;
};

class BrickInfoImpl final : public BrickInfo {
 public:
  int uniqueID() const override { return unique_id_; }
  int brickID() const override { return brick_id_; }
  int tilePosX() const override { return static_cast<int>(tile_pos_.x); }
  int tilePosY() const override { return static_cast<int>(tile_pos_.y); }
  Platform::Vec2 tilePos() const override { return tile_pos_; }
  int hp() const override { return hp_; }
  // Looked up in the table on every read (see AvatarInfoImpl).
  const Data::Definition::BrickData* definitionData() const override;
  void SetTilePos(Platform::Vec2 tile_pos) override { tile_pos_ = tile_pos; }
  void SetHp(int hp) override { hp_ = hp; }
  bool Damage(int power) override;

  void SetUniqueID(int value) { unique_id_ = value; }
  void SetBrickID(int value) { brick_id_ = value; }

 private:
  int unique_id_ = 0;
  int brick_id_ = 0;
  Platform::Vec2 tile_pos_;
  int hp_ = 0;
};

}  // namespace Client::Info::Game
