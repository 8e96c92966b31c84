/*
 * Implements the stage table by handing each look-up to a RecordTable, which owns the records and
 * keeps them in document order. ParseItem adds to it, one record per call.
 */
#pragma once
#include "definition/definition_data.h"
#include "definition/record_table.h"
#include "definition/stage_data_manager.h"

namespace Client::Data::Definition {

class StageDataManagerImpl final : public DefinitionData<StageDataManager> {
 public:
  DefinitionDataKindType type() const override { return DefinitionDataKindType::Stage; }
  DefinitionDataResult ParseItem(const DefinitionDataReader& reader) override;

  int GetCountOfStageData() const override { return data_.count(); }
  const StageData* GetStageDataByIndex(int index) const override { return data_.ByIndex(index); }
  const StageData* GetStageDataByStageID(int stage_id) const override { return data_.ById(stage_id); }
  // First in document order, not the lowest id; null while the table is empty.
  const StageData* GetStageDataAtFirst() const override { return data_.First(); }
  // Means that no record has this id; no numeric range is checked.
  bool IsInvalidStageID(int stage_id) const override { return data_.ById(stage_id) == nullptr; }

 private:
  RecordTable<StageDataImpl> data_;
};

}  // namespace Client::Data::Definition
