#pragma once
// The user records: the avatars with their best scores, the coins, the ball collection,
// one record object each, kept by UserInfoManager. Reached as UserInfo<TInterface>::instance.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/json_text.h"
#include "records/record_json.h"

namespace Client::Info {

// The member name of each record in the user text.
enum class UserInfoType : std::int32_t { Avatar = 0, Currency = 1, Ball = 2 };

std::string_view UserInfoTypeName(UserInfoType type);

class UserInfoBase {
 public:
  virtual ~UserInfoBase() = default;

  virtual UserInfoType userInfoType() const = 0;
  virtual void InitInstance() = 0;
  virtual void UnInitInstance() = 0;
  virtual void Init() {}
  virtual void UnInit() {}
  // See GameInfoBase: writes the record's object, false when it has none.
  virtual bool SaveToJsonData(Platform::JsonTextWriter& writer) const = 0;
  virtual std::unique_ptr<PreparedLoad> PrepareLoad(Platform::JsonNode jdata, const JsonPath& path,
                                                    std::string& problem) = 0;
  virtual bool LoadFromJsonData(Platform::JsonNode jdata) {
    return LoadRecordFromJsonData(*this, jdata, UserInfoTypeName(userInfoType()));
  }
  // Fills the record with a new player's values.
  virtual void DefaultSetting() {}
  // Grows with every change the user text must keep (never shrinks while the record
  // lives), so that a caller can tell whether anything needs saving.
  virtual std::uint64_t changeCount() const { return 0; }
};

template <typename TInterface>
class UserInfo : public UserInfoBase, public TInterface {
 public:
  inline static TInterface* instance = nullptr;
  static bool IsInvalid() { return instance == nullptr; }

  ~UserInfo() override {
    if (instance == this) instance = nullptr;
  }
  void InitInstance() override { instance = this; }
  void UnInitInstance() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace Client::Info
