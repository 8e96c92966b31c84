/*
 * Ties a stage to its record by id alone, so the level and rates are not stored here and cannot
 * drift from the record.
 */
#pragma once
#include "play_field/stage.h"

namespace Client::Object {

class StageImpl final : public Stage {
 public:
  explicit StageImpl(int stage_id) : stage_id_(stage_id) {}

  int stageID() const override { return stage_id_; }
  int level() const override;
  Info::Game::StageInfo* stageInfo() const override;
  int LevelUp() override;
  int GetBrickHp() override;
  std::vector<const Data::Definition::BrickData*> GetBrickDataListForCreate() override;

  void Init() {}
  void UnInit() {}
  void MoveFrame() {}

 private:
  int stage_id_ = 0;
};

}  // namespace Client::Object
