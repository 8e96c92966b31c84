#pragma once
// The player's currencies; there is one, coins.
#include "records/user/currency_info.h"

namespace Client::Info::User {

class CurrencyInfoManager {
 public:
  virtual ~CurrencyInfoManager() = default;
  // None when the player holds no currency of that type.
  virtual CurrencyInfo* GetCurrencyInfoOfType(Data::CurrencyType type) const = 0;
  // 0 for a type the player does not hold.
  virtual int Value(Data::CurrencyType type) const = 0;
  virtual void Supply(Data::CurrencyType type, int value) = 0;
  // False for a type the player does not hold.
  virtual bool IsConsumable(Data::CurrencyType type, int value) const = 0;
  virtual void Consume(Data::CurrencyType type, int value) = 0;
};

}  // namespace Client::Info::User
