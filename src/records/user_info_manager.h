#pragma once
// The registry of the user records (avatars, coins, ball collection) and of the player's
// privacy consent: creates the records, makes each the instance of its interface, and
// turns them into the slot's user text and back, once per run.
//
// A user text that cannot be read (see GameInfoManager) loads as if it were absent, so the
// caller gives the player the defaults; the text itself is first kept in the stored
// settings.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/mono_cache.h"
#include "records/user_info.h"

namespace Client::Info {

class UserInfoManager final : public Base::MonoCache {
 public:
  inline static UserInfoManager* instance = nullptr;

  ~UserInfoManager() override;
  void Awake() override { instance = this; }

  // Needs the balance tables loaded ("Not Loaded GameData" otherwise, and nothing changes).
  void Init();
  void UnInit();
  // A new player's records; refused with "Loaded UserInfo" once loaded.
  void DefaultSetting();
  // The player has agreed to the terms (or needs not); saved with the user text.
  void ContentPrivacy() {
    privacy_consent_ = true;
    ++changes_;
  }
  // Grows with every change the user text must keep: the consent and every record's.
  std::uint64_t changeCount() const;

  // The user text: "privacy_consent" first, then the records; empty until loaded.
  std::string SaveToJsonText() const;
  // Fills the records from a user text. False, changing nothing, once loaded ("Loaded
  // UserInfo"), for an empty text, the JSON literal null, or a text that cannot be read
  // (kept aside). A record whose member is missing gets a new player's values.
  bool LoadFromJsonText(std::string_view json_text);

  template <typename T>
  T* GetUserInfoByUserInfoType(UserInfoType type) const {
    const auto found = info_dict_.find(type);
    return found == info_dict_.end() ? nullptr : dynamic_cast<T*>(found->second);
  }

  bool isInited() const { return inited_; }
  bool isLoaded() const { return loaded_; }
  bool isConsentPrivacy() const { return privacy_consent_; }

 private:
  bool inited_ = false;
  bool loaded_ = false;
  bool privacy_consent_ = false;
  std::uint64_t changes_ = 0;
  std::vector<std::unique_ptr<UserInfoBase>> info_list_;  // by type value
  std::map<UserInfoType, UserInfoBase*> info_dict_;
};

}  // namespace Client::Info
