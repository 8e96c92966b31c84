/*
 * Builds one avatar record from the reader's attributes and hands it to the table, which refuses
 * an ID it already has; the refusal becomes a failed result naming that ID.
 */
#include "definition/avatar_data_manager_impl.h"

#include <memory>

#include "core/extend_method.h"
#include "platform/format.h"

namespace Client::Data::Definition {

DefinitionDataResult AvatarDataManagerImpl::ParseItem(const DefinitionDataReader& reader) {
  auto record = std::make_unique<AvatarDataImpl>();
  record->SetAvatarID(ExtendMethod::ToInt(reader.GetAttribute("avatar_id")));
  record->SetBallDefaultCount(ExtendMethod::ToInt(reader.GetAttribute("ball_default_count")));
  record->SetBallSpeed(ExtendMethod::ToFloat(reader.GetAttribute("ball_speed")));
  record->SetBallDelay(ExtendMethod::ToFloat(reader.GetAttribute("ball_delay")));
  record->SetBallPower(ExtendMethod::ToInt(reader.GetAttribute("ball_power")));
  // Read before the move, since record may be empty by the time the message needs the ID.
  const int id = record->avatarID();
  if (!data_.Add(id, std::move(record))) return DefinitionDataResult::Failed(Platform::Format("avatar_id {0} appears twice", id));
  return DefinitionDataResult::Ok();
}

}  // namespace Client::Data::Definition
