#pragma once
// The bricks on the field of the game in progress.
#include "records/game/brick_info.h"

namespace Client::Info::Game {

class BrickInfoManager {
 public:
  virtual ~BrickInfoManager() = default;
  virtual int GetCountOfBrickInfo() const = 0;
  // None outside 0 .. count - 1.
  virtual BrickInfo* GetBrickInfoByIndex(int index) const = 0;
  virtual BrickInfo* GetBrickInfoByUniqueID(int unique_id) const = 0;
  virtual bool IsExistBrickInfo(int unique_id) const = 0;
  // A new brick at tile (0, 0) with no hit points; none, using up no id, when the brick
  // table has no such brick.
  virtual BrickInfo* CreateBrickInfo(int brick_id) = 0;
  virtual bool DestroyBrickInfo(int unique_id) = 0;
  // Destroys every brick in that tile row.
  virtual void DestroyBrickOfTilePosY(int tile_pos_y) = 0;
};

}  // namespace Client::Info::Game
