#pragma once
// The make-up of a new row of bricks and the hit points of a new brick, from a stage's level
// and rates. Every draw comes from the engine's random source, so a seed replays the rows.
#include <vector>

#include "definition/brick_data.h"
#include "definition/brick_data_manager.h"

namespace Client::Object {

struct StageRowRates {
  int level = 0;
  float coin_rate = 0;    // chance that the row gets a coin brick
  float normal_rate = 0;  // chance that a free cell gets a normal brick
};

class StageRow {
 public:
  StageRow() = delete;

  // `width` entries, each the first brick definition of its type or none (a free cell): a
  // ball brick from level 2 on, a coin brick if its draw succeeds, then normal bricks or
  // free cells, all shuffled. The rates are not clamped: above 1 a draw always succeeds, at
  // or below 0 never. A type missing from the table gives a free cell in its place.
  static std::vector<const Data::Definition::BrickData*> Build(const StageRowRates& rates, int width,
                                                              const Data::Definition::BrickDataManager* table);
  // level, or twice the level when the draw falls under the double rate.
  static int BrickHp(int level, float double_rate);
};

}  // namespace Client::Object
