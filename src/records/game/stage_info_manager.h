#pragma once
// One entry per stage of the table, kept for the whole run; a game plays the selected one.
#include "records/game/stage_info.h"

namespace Client::Info::Game {

class StageInfoManager {
 public:
  virtual ~StageInfoManager() = default;
  virtual StageInfo* selectedStageInfo() const = 0;
  virtual int GetCountOfStageInfo() const = 0;
  // None outside 0 .. count - 1.
  virtual StageInfo* GetStageInfoByIndex(int index) const = 0;
  virtual StageInfo* GetStageInfoByStageID(int stage_id) const = 0;
  virtual StageInfo* GetStageInfoAtFirst() const = 0;
};

}  // namespace Client::Info::Game
