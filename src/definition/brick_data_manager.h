#pragma once
// The brick table. Rows take the first record of each brick type; the weighted draw is
// offered for anything that wants bricks by their weights.
#include "definition/brick_data.h"

namespace Client::Data::Definition {

class BrickDataManager {
 public:
  virtual ~BrickDataManager() = default;
  virtual int GetCountOfBrickData() const = 0;
  // None outside 0 .. count - 1.
  virtual const BrickData* GetBrickDataByIndex(int index) const = 0;
  virtual const BrickData* GetBrickDataByBrickID(int brick_id) const = 0;
  virtual const BrickData* GetBrickDataAtFirst() const = 0;
  // The first record in document order of that type; none when there is none.
  virtual const BrickData* GetBrickDataAtFirstByBrickType(BrickType brick_type) const = 0;
  // A record drawn with probability prob_ratio / total; none when nothing has weight.
  virtual const BrickData* GetBrickDataByRandom() const = 0;
  virtual bool IsInvalidBrickID(int brick_id) const = 0;
};

}  // namespace Client::Data::Definition
