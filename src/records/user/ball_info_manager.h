#pragma once
// The ball collection: one entry per ball of the table, in table order.
#include "records/user/ball_info.h"

namespace Client::Info::User {

class BallInfoManager {
 public:
  virtual ~BallInfoManager() = default;
  virtual BallInfo* selectedBallInfo() const = 0;
  virtual int GetCountOfBallInfo() const = 0;
  // None outside 0 .. count - 1.
  virtual BallInfo* GetBallInfoByIndex(int index) const = 0;
  virtual BallInfo* GetBallInfoByBallID(int ball_id) const = 0;
  // A ball drawn uniformly from the collection, or only from the balls not owned yet;
  // none when there is nothing to draw from.
  virtual BallInfo* GetBallInfoByRandom(bool ignore_collected) const = 0;
  // Makes the ball the selected one (owned or not: the caller offers owned ones only).
  virtual bool SelectBallInfo(int ball_id) = 0;
  virtual bool IsCollectedBallInfo(int ball_id) const = 0;
  // Marks the ball owned; none when the table has no such ball.
  virtual BallInfo* CollectBallInfo(int ball_id) = 0;
};

}  // namespace Client::Info::User
