#pragma once
// The ball skin table. The first record is the default ball.
#include "definition/ball_data.h"

namespace Client::Data::Definition {

class BallDataManager {
 public:
  virtual ~BallDataManager() = default;
  virtual int GetCountOfBallData() const = 0;
  // None outside 0 .. count - 1.
  virtual const BallData* GetBallDataByindex(int index) const = 0;
  virtual const BallData* GetBallDataByBallID(int ball_id) const = 0;
  virtual const BallData* GetBallDataAtFirst() const = 0;
  virtual bool IsInvalidBallID(int ball_id) const = 0;
};

}  // namespace Client::Data::Definition
