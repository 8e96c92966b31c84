#include "rules/drop_brick_state.h"

#include "definition/brick_data.h"
#include "platform/expect.h"
#include "play_field/actor.h"
#include "play_field/actor_manager.h"
#include "play_field/brick_manager.h"
#include "play_field/stage.h"
#include "play_field/stage_manager.h"
#include "play_field/tile_manager.h"
#include "rules/game_rule.h"
#include "rules/rule_access.h"

namespace Client::Rule {

// The turn is played in the "Game" scene, with the field and the rules around it: only
// StateLeave runs while they go.
void DropBrickState::StateEnter() {
  VOLLEY_PRESENT(Object::BrickManager::instance)->onStopMove.Add(this, &DropBrickState::OnStopMove);
  stage_ = VOLLEY_PRESENT(Object::StageManager::instance)->selectedStage();
  actor_ = Access::FocusActor();

  if (stage_) stage_->LevelUp();
  if (actor_) actor_->ScoreUp(1);
  Access::PlayFx("KEY_NEXT_LEVEL");
  CreateNewRow();
  if (MoveBricks() == 0) Finish();
}

void DropBrickState::StateLeave() {
  // Also left when the "Game" scene comes down, whose objects go in no fixed order.
  if (Object::BrickManager* bricks = Object::BrickManager::instance)
    bricks->onStopMove.Remove(this, &DropBrickState::OnStopMove);
  stage_ = nullptr;
  actor_ = nullptr;
}

void DropBrickState::CreateNewRow() {
  Object::BrickManager* bricks = VOLLEY_PRESENT(Object::BrickManager::instance);
  if (!stage_) return;
  const auto row = stage_->GetBrickDataListForCreate();
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (!row[i]) continue;
    Object::Brick* brick = bricks->CreateBrickByBrickID(row[i]->brickID());
    if (!brick) continue;
    brick->SetTilePos({static_cast<float>(i + 1), 1});
    brick->SetHp(stage_->GetBrickHp());
    brick->Ready();
  }
}

int DropBrickState::MoveBricks() {
  Object::BrickManager* bricks = VOLLEY_PRESENT(Object::BrickManager::instance);
  const Object::TileManager* tiles = VOLLEY_PRESENT(Object::TileManager::instance);
  int moving = 0;
  const int count = bricks->GetCountOfBrick();
  for (int i = 0; i < count; ++i) {
    Object::Brick* brick = bricks->GetBrickByIndex(i);
    if (!brick) continue;
    // A brick without a tile below leaves the field instead of moving (and never reports
    // coming to rest).
    if (tiles->GetNextTilePos(brick->tilePos()) != Platform::Vec2{}) ++moving;
    brick->Move();
  }
  return moving;
}

void DropBrickState::OnStopMove(Object::Brick*) {
  if (!VOLLEY_PRESENT(Object::BrickManager::instance)->IsStoppedBrickAll()) return;
  Finish();
}

void DropBrickState::Finish() {
  GameRule* rule = VOLLEY_PRESENT(GameRule::instance);
  const int bottom = VOLLEY_PRESENT(Object::TileManager::instance)->maxMapY();
  if (VOLLEY_PRESENT(Object::BrickManager::instance)->HasBrickOfTilePosY(bottom, Data::Definition::BrickType::Normal)) {
    rule->SetNextState(GameRuleType::Result);
    return;
  }
  Access::SaveGameInfoText(Access::GameInfoText());
  rule->SetNextState(GameRuleType::Input);
}

}  // namespace Client::Rule
