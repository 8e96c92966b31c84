/*
 * Writes the next row into the record at once, slides the object there, and asks for Idle when the
 * slide has ended.
 */
#include "play_field/brick_states/brick_move_state.h"

#include "platform/tween/tweens.h"
#include "play_field/tile_manager.h"

namespace Client::Object {

void BrickMoveState::StateEnter() {
  BrickObject* brick = owner();
  const TileManager* tiles = TileManager::instance;
  if (!brick || !tiles) return;
  const Platform::Vec2 next = tiles->GetNextTilePos(brick->tilePos());
  // A zero vector means there is no next tile.
  if (next == Platform::Vec2{}) {
    // Already in the bottom row: a brick that cannot step down goes.
    brick->SetNextState(BrickStateType::Destroy);
    return;
  }
  // Done before the slide, so the rules already see the new row while the picture is still moving.
  brick->SetTilePos(next);
  brick->SetStopped(false);
  Platform::Tweens::Move(brick->gameObject(), tiles->GetTilePositionByTilePos(next), kDuration)
      .OnComplete([self = Platform::Handle<BrickMoveState>(this)] {
        if (BrickMoveState* state = self.get()) state->nextable_ = true;
      });
}

void BrickMoveState::StateMoveFrame() {
  if (!nextable_) return;
  if (BrickObject* brick = owner()) brick->SetNextState(BrickStateType::Idle);
}

}  // namespace Client::Object
