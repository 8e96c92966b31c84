/*
 * Turns one ball record element into a BallDataImpl and stores it under its ball_id, refusing an
 * id the table already holds.
 */
#include "definition/ball_data_manager_impl.h"

#include <memory>

#include "core/extend_method.h"
#include "platform/format.h"

namespace Client::Data::Definition {

DefinitionDataResult BallDataManagerImpl::ParseItem(const DefinitionDataReader& reader) {
  auto record = std::make_unique<BallDataImpl>();
  record->SetBallID(ExtendMethod::ToInt(reader.GetAttribute("ball_id")));
  record->SetBallSkinPath(ExtendMethod::ToSafeString(reader.GetAttribute("ball_skin_path")));
  // Copied out before the move, because record may be empty afterwards and the failure text still
  // needs the id.
  const int id = record->ballID();
  if (!data_.Add(id, std::move(record))) return DefinitionDataResult::Failed(Platform::Format("ball_id {0} appears twice", id));
  return DefinitionDataResult::Ok();
}

}  // namespace Client::Data::Definition
