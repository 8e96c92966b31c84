/*
 * Puts the brick exactly on the tile its record names, then marks it stopped, which announces the
 * end of a move.
 */
#include "play_field/brick_states/brick_idle_state.h"

#include "play_field/tile_manager.h"

namespace Client::Object {

void BrickIdleState::StateEnter() {
  BrickObject* brick = owner();
  if (!brick) return;
  if (const TileManager* tiles = TileManager::instance) brick->SetPosition(tiles->GetTilePositionByTilePos(brick->tilePos()));
  brick->SetStopped(true);
}

}  // namespace Client::Object
