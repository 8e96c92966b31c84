/*
 * Answers for one stage by looking up its record on each call and handing its level and rates to
 * StageRow. Without a record the level, the level-up answer and the hit points are 0, and the row
 * has free cells only.
 */
#include "play_field/stage_impl.h"

#include <algorithm>

#include "play_field/play_field_records.h"
#include "play_field/stage_row.h"
#include "play_field/tile_manager.h"

namespace Client::Object {

Info::Game::StageInfo* StageImpl::stageInfo() const {
  // Looked up by id on every read (a hash look-up): a cached reference could outlive it.
  Info::Game::StageInfoManager* records = Records::Stages();
  return records ? records->GetStageInfoByStageID(stage_id_) : nullptr;
}

int StageImpl::level() const {
  const Info::Game::StageInfo* info = stageInfo();
  return info ? info->level() : 0;
}

int StageImpl::LevelUp() {
  Info::Game::StageInfo* info = stageInfo();
  return info ? info->LevelUp(1) : 0;
}

int StageImpl::GetBrickHp() {
  const Info::Game::StageInfo* info = stageInfo();
  return info ? StageRow::BrickHp(info->level(), info->GetNormalBrickDoubleRate()) : 0;
}

std::vector<const Data::Definition::BrickData*> StageImpl::GetBrickDataListForCreate() {
  const Info::Game::StageInfo* info = stageInfo();
  const TileManager* tiles = TileManager::instance;
  const int width = tiles ? tiles->maxMapX() : 0;
  // Still one null entry per column; max guards the cast, as a negative width would turn into a
  // huge size.
  if (!info) return std::vector<const Data::Definition::BrickData*>(static_cast<std::size_t>(std::max(width, 0)));
  // Filled by position, so the coin rate must come before the normal rate, as StageRowRates
  // declares them.
  const StageRowRates rates{info->level(), info->GetCoinBrickRate(), info->GetNormalBrickRate()};
  return StageRow::Build(rates, width, Records::BrickTable());
}

}  // namespace Client::Object
