/*
 * Declares the record that holds the player's avatars, keyed by unique id, and remembers which one
 * is selected. Lookups by index or id go straight to the list, while the selection is a separate
 * plain pointer that owns nothing, so code that removes entries has to keep the two in step.
 */
#pragma once
#include "records/info_list.h"
#include "records/user/avatar_info_manager.h"
#include "records/user_info.h"

namespace Client::Info::User {

class AvatarInfoManagerImpl final : public UserInfo<AvatarInfoManager> {
 public:
  UserInfoType userInfoType() const override { return UserInfoType::Avatar; }
  void UnInit() override;
  void DefaultSetting() override;
  bool SaveToJsonData(Platform::JsonTextWriter& writer) const override;
  std::unique_ptr<PreparedLoad> PrepareLoad(Platform::JsonNode jdata, const JsonPath& path,
                                            std::string& problem) override;

  AvatarInfo* selectedAvatarInfo() const override { return selected_avatar_info_; }
  int GetCountOfAvatarInfo() const override { return info_list_.count(); }
  AvatarInfo* GetAvatarInfoByIndex(int index) const override { return info_list_.ByIndex(index); }
  AvatarInfo* GetAvatarInfoByUniqueID(int unique_id) const override { return info_list_.ByKey(unique_id); }
  AvatarInfo* GetAvatarInfoAtFirst() const override { return info_list_.ByIndex(0); }
  bool SelectAvatarInfo(int unique_id) override;
  // The sense is inverted: true means that no avatar has this id.
  bool IsInvalidAvatarUID(int unique_id) const override { return !info_list_.Contains(unique_id); }
  AvatarInfo* CreateAvatarInfo(int avatar_id) override;
  AvatarInfo* CreateAvatarInfoOfFirstID() override;
  void DestroyAvatarInfo(int unique_id) override;

  // Increments before returning, so from a counter of 0 the first id is 1, and right after a call
  // idCount() equals the id just returned.
  int GenerateID() { return ++id_count_; }
  int idCount() const { return id_count_; }
  std::uint64_t changeCount() const override;

 private:
  class Prepared;
  int id_count_ = 0;
  InfoList<int, AvatarInfoImpl> info_list_;
  AvatarInfoImpl* selected_avatar_info_ = nullptr;
  std::uint64_t changes_ = 0;  // selections, new and removed avatars
};

}  // namespace Client::Info::User
