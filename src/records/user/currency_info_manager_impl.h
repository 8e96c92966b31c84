#pragma once
#include "records/info_list.h"
#include "records/user/currency_info_manager.h"
#include "records/user_info.h"

namespace Client::Info::User {

class CurrencyInfoManagerImpl final : public UserInfo<CurrencyInfoManager> {
 public:
  UserInfoType userInfoType() const override { return UserInfoType::Currency; }
  void Init() override;
  void UnInit() override;
  // No object (false) when the player holds no currency at all.
  bool SaveToJsonData(Platform::JsonTextWriter& writer) const override;
  std::unique_ptr<PreparedLoad> PrepareLoad(Platform::JsonNode jdata, const JsonPath& path,
                                            std::string& problem) override;

  CurrencyInfo* GetCurrencyInfoOfType(Data::CurrencyType type) const override { return info_list_.ByKey(type); }
  int Value(Data::CurrencyType type) const override;
  void Supply(Data::CurrencyType type, int value) override;
  bool IsConsumable(Data::CurrencyType type, int value) const override;
  void Consume(Data::CurrencyType type, int value) override;
  std::uint64_t changeCount() const override;

 private:
  class Prepared;
  InfoList<Data::CurrencyType, CurrencyInfoImpl> info_list_;
};

// The member name of a currency type in saved texts ("Coin"); its number for a value
// outside the enumeration.
std::string CurrencyTypeText(Data::CurrencyType type);

}  // namespace Client::Info::User
