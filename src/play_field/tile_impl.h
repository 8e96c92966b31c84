/*
 * Joins a grid position with the scene object standing there; Init and UnInit set and clear that
 * object's pointer back to the tile.
 */
#pragma once
#include "platform/handle.h"
#include "play_field/tile.h"
#include "play_field/tile_object.h"

namespace Client::Object {

class TileImpl final : public Tile {
 public:
  Platform::Vec2 tilePos() const override { return tile_pos_; }
  void SetTilePos(Platform::Vec2 tile_pos) { tile_pos_ = tile_pos; }
  Platform::Vec3 position() const override;
  Platform::Transform* transform() const override;

  TileObject* tileObject() const { return tile_object_.get(); }
  void SetTileObject(TileObject* tile_object) { tile_object_.Reset(tile_object); }

  void Init();
  void UnInit();
  void MoveFrame() {}

 private:
  Platform::Vec2 tile_pos_;
  // Must be set before Init, which otherwise has no object to give its owner.
  Platform::Handle<TileObject> tile_object_;
};

}  // namespace Client::Object
