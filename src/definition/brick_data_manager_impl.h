/*
 * Holds the brick records together with their summed weight and answers lookups by index, id, type
 * and weighted draw. The base class's Load feeds ParseItem, and until that has run the table is
 * empty and the draw returns none.
 */
#pragma once
#include "definition/brick_data_manager.h"
#include "definition/definition_data.h"
#include "definition/record_table.h"

namespace Client::Data::Definition {

class BrickDataManagerImpl final : public DefinitionData<BrickDataManager> {
 public:
  DefinitionDataKindType type() const override { return DefinitionDataKindType::Brick; }
  DefinitionDataResult ParseItem(const DefinitionDataReader& reader) override;

  int GetCountOfBrickData() const override { return data_.count(); }
  const BrickData* GetBrickDataByIndex(int index) const override { return data_.ByIndex(index); }
  const BrickData* GetBrickDataByBrickID(int brick_id) const override { return data_.ById(brick_id); }
  const BrickData* GetBrickDataAtFirst() const override { return data_.First(); }
  const BrickData* GetBrickDataAtFirstByBrickType(BrickType brick_type) const override;
  const BrickData* GetBrickDataByRandom() const override;
  bool IsInvalidBrickID(int brick_id) const override { return data_.ById(brick_id) == nullptr; }

  // The walk of the weighted draw for a given r in [0, totalProb).
  const BrickData* GetBrickDataByDraw(int r) const;
  int totalProb() const { return total_prob_; }

 private:
  RecordTable<BrickDataImpl> data_;
  // The prob_ratio sum of the records in data_, clamped to the range of int. It must change
  // whenever data_ does, or the draw would favour some records or run past the last one.
  int total_prob_ = 0;
};

}  // namespace Client::Data::Definition
