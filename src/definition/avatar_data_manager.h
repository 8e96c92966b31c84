#pragma once
// The avatar table. The first record is the default avatar.
#include "definition/avatar_data.h"

namespace Client::Data::Definition {

class AvatarDataManager {
 public:
  virtual ~AvatarDataManager() = default;
  virtual int GetCountOfAvatarData() const = 0;
  // None outside 0 .. count - 1.
  virtual const AvatarData* GetAvatarDataByIndex(int index) const = 0;
  virtual const AvatarData* GetAvatarDataByAvatarID(int avatar_id) const = 0;
  virtual const AvatarData* GetAvatarDataAtFirst() const = 0;
  virtual bool IsInvalidAvatarID(int avatar_id) const = 0;
};

}  // namespace Client::Data::Definition
