#pragma once
// The scene side of a tile: the object that stands at the cell's place under the tile root.
#include "core/mono_cache.h"

namespace Client::Object {

class Tile;
class TileImpl;

class TileObject : public Base::MonoCache {
 public:
  Tile* owner() const;
  void Init(TileImpl* owner) { owner_ = owner; }
  void UnInit() { owner_ = nullptr; }
  void MoveFrame() {}

 private:
  TileImpl* owner_ = nullptr;
};

}  // namespace Client::Object
