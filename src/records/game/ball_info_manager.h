#pragma once
// The balls of the game in progress.
#include "records/game/ball_info.h"

namespace Client::Info::Game {

class BallInfoManager {
 public:
  virtual ~BallInfoManager() = default;
  virtual int GetCountOfBallInfo() const = 0;
  // None outside 0 .. count - 1.
  virtual BallInfo* GetBallInfoByIndex(int index) const = 0;
  virtual BallInfo* GetBallInfoByUniqueID(int unique_id) const = 0;
  virtual bool IsExistBallInfo(int unique_id) const = 0;
  // A new ball wearing the user's selected skin.
  virtual BallInfo* CreateBallInfo() = 0;
  virtual bool DestroyBallInfo(int unique_id) = 0;
};

}  // namespace Client::Info::Game
