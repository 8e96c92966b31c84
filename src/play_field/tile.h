#pragma once
// One cell of the play field's grid. A tile position holds whole numbers: x the column from
// 1 at the left, y the row from 1 at the top. (0, 0) is never a tile.
#include "platform/math.h"
#include "platform/transform.h"

namespace Client::Object {

class Tile {
 public:
  virtual ~Tile() = default;
  virtual Platform::Vec2 tilePos() const = 0;
  // World position of the tile's scene object.
  virtual Platform::Vec3 position() const = 0;
  virtual Platform::Transform* transform() const = 0;
};

}  // namespace Client::Object
