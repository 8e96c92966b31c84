/*
 * Fills the brick table one record element at a time and draws bricks from it by weight. Parsing
 * stores each accepted record and adds its weight to a running total. The random draw picks a
 * number against that total, then walks the records to find whose share it falls in, so the total
 * has to follow what the table holds.
 */
#include "definition/brick_data_manager_impl.h"

#include <limits>
#include <memory>

#include "core/extend_method.h"
#include "platform/format.h"
#include "platform/random.h"

namespace Client::Data::Definition {

DefinitionDataResult BrickDataManagerImpl::ParseItem(const DefinitionDataReader& reader) {
  auto record = std::make_unique<BrickDataImpl>();
  record->SetBrickID(ExtendMethod::ToInt(reader.GetAttribute("brick_id")));
  record->SetBrickType(ToBrickType(reader.GetAttribute("brick_type")));
  record->SetProbRatio(ExtendMethod::ToInt(reader.GetAttribute("prob_ratio")));
  record->SetBrickObjectPath(ExtendMethod::ToSafeString(reader.GetAttribute("brick_object_path")));
  // Both are read first because the move into the table empties record.
  const int id = record->brickID();
  const int weight = record->probRatio();
  if (!data_.Add(id, std::move(record))) return DefinitionDataResult::Failed(Platform::Format("brick_id {0} appears twice", id));
  // Only records that made it into the table count towards the draw's total, and the sum
  // saturates instead of overflowing on absurd weights.
  const long long total = static_cast<long long>(total_prob_) + weight;
  total_prob_ = total > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                : total < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min()
                                                          : static_cast<int>(total);
  return DefinitionDataResult::Ok();
}

const BrickData* BrickDataManagerImpl::GetBrickDataAtFirstByBrickType(BrickType brick_type) const {
  for (const auto& record : data_.list())
    if (record->brickType() == brick_type) return record.get();
  return nullptr;
}

const BrickData* BrickDataManagerImpl::GetBrickDataByRandom() const {
  // Without a positive total there is no range to draw from, so the walk starts at 0.
  const int r = total_prob_ > 0 ? Platform::Random::Range(0, total_prob_) : 0;
  return GetBrickDataByDraw(r);
}

// Each record owns a stretch as long as its weight: with weights 70, 20 and 10, a draw of 75
// passes the first, leaves 5 and lands in the second.
const BrickData* BrickDataManagerImpl::GetBrickDataByDraw(int r) const {
  long long left = r;  // wide, so that negative weights cannot overflow the walk
  for (const auto& record : data_.list()) {
    if (left < record->probRatio()) return record.get();
    left -= record->probRatio();
  }
  return nullptr;
}

}  // namespace Client::Data::Definition
