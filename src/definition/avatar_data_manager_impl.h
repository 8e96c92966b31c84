/*
 * Backs the avatar lookups with a single table: ParseItem adds one record per call, and the
 * queries forward to that table by position, by ID or for the first record.
 */
#pragma once
#include "definition/avatar_data_manager.h"
#include "definition/definition_data.h"
#include "definition/record_table.h"

namespace Client::Data::Definition {

class AvatarDataManagerImpl final : public DefinitionData<AvatarDataManager> {
 public:
  DefinitionDataKindType type() const override { return DefinitionDataKindType::Avatar; }
  DefinitionDataResult ParseItem(const DefinitionDataReader& reader) override;

  int GetCountOfAvatarData() const override { return data_.count(); }
  const AvatarData* GetAvatarDataByIndex(int index) const override { return data_.ByIndex(index); }
  const AvatarData* GetAvatarDataByAvatarID(int avatar_id) const override { return data_.ById(avatar_id); }
  const AvatarData* GetAvatarDataAtFirst() const override { return data_.First(); }
  // Uses the same lookup as GetAvatarDataByAvatarID, so an ID is invalid exactly when that returns
  // null.
  bool IsInvalidAvatarID(int avatar_id) const override { return data_.ById(avatar_id) == nullptr; }

 private:
  RecordTable<AvatarDataImpl> data_;
};

}  // namespace Client::Data::Definition
