/*
 * Read-only view of the stage table, through which other code reaches the records without knowing
 * how they are stored. Look-ups return pointers to const records and may give null.
 */
#pragma once
// The stage table.
#include "definition/stage_data.h"

namespace Client::Data::Definition {

class StageDataManager {
 public:
  virtual ~StageDataManager() = default;
  virtual int GetCountOfStageData() const = 0;
  // None outside 0 .. count - 1.
  virtual const StageData* GetStageDataByIndex(int index) const = 0;
  virtual const StageData* GetStageDataByStageID(int stage_id) const = 0;
  virtual const StageData* GetStageDataAtFirst() const = 0;
  virtual bool IsInvalidStageID(int stage_id) const = 0;
};

}  // namespace Client::Data::Definition
