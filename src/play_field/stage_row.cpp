/*
 * Turns a stage's level and rates into random rows and hit points. It keeps no state, so the
 * outcome rests on the arguments and on the order of the random draws.
 */
#include "play_field/stage_row.h"

#include <limits>

#include "core/extend_method.h"
#include "platform/random.h"

namespace Client::Object {

using Data::Definition::BrickData;
using Data::Definition::BrickType;

std::vector<const BrickData*> StageRow::Build(const StageRowRates& rates, int width,
                                              const Data::Definition::BrickDataManager* table) {
  const auto first_of = [table](BrickType type) { return table ? table->GetBrickDataAtFirstByBrickType(type) : nullptr; };
  std::vector<const BrickData*> row;
  if (rates.level >= 2) row.push_back(first_of(BrickType::Ball));
  if (Platform::Random::value() < rates.coin_rate) row.push_back(first_of(BrickType::Coin));
  // Each cell still open takes one draw: width 6 at level 3 with a coin brick leaves 4.
  while (static_cast<int>(row.size()) < width)
    row.push_back(Platform::Random::value() < rates.normal_rate ? first_of(BrickType::Normal) : nullptr);
  // Until here the ball brick, if there is one, is in the first column.
  ExtendMethod::Shuffle(row);
  return row;
}

int StageRow::BrickHp(int level, float double_rate) {
  const float factor = Platform::Random::value() < double_rate ? 2.f : 1.f;
  // In double, and capped: twice a level near the int limit does not fit an int.
  const double hp = static_cast<double>(factor) * level;
  // Compared before the cast, since casting a double beyond the int range is undefined: level
  // 1,500,000,000 doubled is capped at 2,147,483,647, while level 7 gives 7 or 14.
  return hp >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(hp);
}

}  // namespace Client::Object
