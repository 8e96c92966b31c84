#pragma once
// The player's level on one stage, and the brick rates of a new row that follow from it.
#include "definition/stage_data.h"
#include "records/saturating.h"

namespace Client::Info::Game {

class StageInfo {
 public:
  virtual ~StageInfo() = default;
  virtual int stageID() const = 0;
  virtual int level() const = 0;
  // The stage table record; none when the table has no such stage.
  virtual const Data::Definition::StageData* definitionData() const = 0;
  // Adds to the level; answers the new level.
  virtual int LevelUp(int level) = 0;
  // The chance that a free tile of a new row gets a normal brick.
  virtual float GetNormalBrickRate() const = 0;
  // The chance that a new normal brick gets twice the usual hit points.
  virtual float GetNormalBrickDoubleRate() const = 0;
  // The chance that a new row gets a coin brick.
  virtual float GetCoinBrickRate() const = 0;
};

class StageInfoImpl final : public StageInfo {
 public:
  int stageID() const override { return stage_id_; }
  int level() const override { return level_; }
  const Data::Definition::StageData* definitionData() const override;
  // Stops at the largest int.
  int LevelUp(int level) override { return level_ = SaturatingAdd(level_, level); }
  // Parabolas in the level, turning at 250, 350 and 200; not clamped (past twice those
  // levels the normal rates fall below their start and the coin rate climbs past 1).
  float GetNormalBrickRate() const override;
  float GetNormalBrickDoubleRate() const override;
  float GetCoinBrickRate() const override;

  void SetStageID(int value) { stage_id_ = value; }
  void SetLevel(int value) { level_ = value; }

 private:
  int stage_id_ = 0;
  int level_ = 0;
};

}  // namespace Client::Info::Game
