/*
 * Answers the ball lookups from a single RecordTable, which ParseItem fills one record at a time
 * while the base class's Load runs.
 */
#pragma once
#include "definition/ball_data_manager.h"
#include "definition/definition_data.h"
#include "definition/record_table.h"

namespace Client::Data::Definition {

class BallDataManagerImpl final : public DefinitionData<BallDataManager> {
 public:
  DefinitionDataKindType type() const override { return DefinitionDataKindType::Ball; }
  DefinitionDataResult ParseItem(const DefinitionDataReader& reader) override;

  int GetCountOfBallData() const override { return data_.count(); }
  const BallData* GetBallDataByindex(int index) const override { return data_.ByIndex(index); }
  const BallData* GetBallDataByBallID(int ball_id) const override { return data_.ById(ball_id); }
  const BallData* GetBallDataAtFirst() const override { return data_.First(); }
  // An id is invalid exactly when no record carries it, so before loading every id is invalid.
  bool IsInvalidBallID(int ball_id) const override { return data_.ById(ball_id) == nullptr; }

 private:
  RecordTable<BallDataImpl> data_;
};

}  // namespace Client::Data::Definition
