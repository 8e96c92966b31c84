/*
 * Turns one record element into a stage and adds it to the table, refusing a repeated id.
 */
#include "definition/stage_data_manager_impl.h"

#include <memory>

#include "core/extend_method.h"
#include "platform/format.h"

namespace Client::Data::Definition {

DefinitionDataResult StageDataManagerImpl::ParseItem(const DefinitionDataReader& reader) {
  auto record = std::make_unique<StageDataImpl>();
  record->SetStageID(ExtendMethod::ToInt(reader.GetAttribute("stage_id")));
  // Copied out first because the record is moved away in the Add call. With stage_id 3 read twice,
  // the second Add fails, the first record stays and the message names 3.
  const int id = record->stageID();
  if (!data_.Add(id, std::move(record))) return DefinitionDataResult::Failed(Platform::Format("stage_id {0} appears twice", id));
  return DefinitionDataResult::Ok();
}

}  // namespace Client::Data::Definition
