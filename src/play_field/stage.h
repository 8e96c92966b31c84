#pragma once
// The stage of the game in progress: it wraps the stage record (stage id and level) and is
// asked once per turn for the new row of bricks and their hit points.
#include <vector>

namespace Client::Info::Game {
class StageInfo;
}
namespace Client::Data::Definition {
class BrickData;
}

namespace Client::Object {

class Stage {
 public:
  virtual ~Stage() = default;
  virtual int stageID() const = 0;
  virtual int level() const = 0;
  virtual Info::Game::StageInfo* stageInfo() const = 0;
  // Raises the level by one and answers the new level.
  virtual int LevelUp() = 0;
  // Hit points for one new brick: the level, or twice the level.
  virtual int GetBrickHp() = 0;
  // One entry per column, each a brick definition or none for a free cell.
  virtual std::vector<const Data::Definition::BrickData*> GetBrickDataListForCreate() = 0;
};

}  // namespace Client::Object
