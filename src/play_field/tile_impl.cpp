/*
 * Reads a tile's place from its scene object through a handle, and answers the zero vector or null
 * when the handle holds none.
 */
#include "play_field/tile_impl.h"

namespace Client::Object {

// Defined here because the conversion to Tile needs the full TileImpl, which tile_object.h only
// forward-declares.
Tile* TileObject::owner() const { return owner_; }

Platform::Vec3 TileImpl::position() const {
  const TileObject* object = tile_object_.get();
  return object ? object->position() : Platform::Vec3::zero();
}

Platform::Transform* TileImpl::transform() const {
  const TileObject* object = tile_object_.get();
  return object ? &object->transform() : nullptr;
}

void TileImpl::Init() {
  if (TileObject* object = tile_object_.get()) object->Init(this);
}

void TileImpl::UnInit() {
  if (TileObject* object = tile_object_.get()) object->UnInit();
}

}  // namespace Client::Object
