#pragma once
// The player's avatars; one of them is selected and plays every game.
#include "records/user/avatar_info.h"

namespace Client::Info::User {

class AvatarInfoManager {
 public:
  virtual ~AvatarInfoManager() = default;
  virtual AvatarInfo* selectedAvatarInfo() const = 0;
  virtual int GetCountOfAvatarInfo() const = 0;
  // None outside 0 .. count - 1.
  virtual AvatarInfo* GetAvatarInfoByIndex(int index) const = 0;
  virtual AvatarInfo* GetAvatarInfoByUniqueID(int unique_id) const = 0;
  virtual AvatarInfo* GetAvatarInfoAtFirst() const = 0;
  virtual bool SelectAvatarInfo(int unique_id) = 0;
  // True when no entry has this unique id.
  virtual bool IsInvalidAvatarUID(int unique_id) const = 0;
  // A new entry (not selected) with the next unique id and a best score of 0.
  virtual AvatarInfo* CreateAvatarInfo(int avatar_id) = 0;
  // CreateAvatarInfo with the first avatar of the table; none when the table is empty.
  virtual AvatarInfo* CreateAvatarInfoOfFirstID() = 0;
  virtual void DestroyAvatarInfo(int unique_id) = 0;
};

}  // namespace Client::Info::User
