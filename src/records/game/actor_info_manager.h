#pragma once
// The launchers of the game in progress (there is one, the selected one).
#include "records/game/actor_info.h"

namespace Client::Info::Game {

class ActorInfoManager {
 public:
  virtual ~ActorInfoManager() = default;
  virtual ActorInfo* selectedInfo() const = 0;
  virtual int GetCountOfActorInfo() const = 0;
  // None outside 0 .. count - 1.
  virtual ActorInfo* GetActorInfoByIndex(int index) const = 0;
  virtual ActorInfo* GetActorInfoByUniqueID(int unique_id) const = 0;
  virtual bool IsExistActorInfo(int unique_id) const = 0;
  // A new launcher (not selected) for the user's avatar entry; none, using up no id, when
  // the player has no such avatar.
  virtual ActorInfo* CreateActorInfo(int avatar_uid) = 0;
  virtual bool DestroyActorInfo(int unique_id) = 0;
};

}  // namespace Client::Info::Game
