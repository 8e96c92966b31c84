#pragma once
// An amount of one currency the player holds (coins).
#include "definition/currency_type.h"

namespace Client::Info::User {

class CurrencyInfo {
 public:
  virtual ~CurrencyInfo() = default;
  virtual Data::CurrencyType type() const = 0;
  virtual int value() const = 0;
  virtual void Supply(int value) = 0;
  // Whether at least `value` is held.
  virtual bool IsConsume(int value) const = 0;
  // Takes `value` away, never below 0.
  virtual void Consume(int value) = 0;
};

class CurrencyInfoImpl final : public CurrencyInfo {
 public:
  Data::CurrencyType type() const override { return type_; }
  int value() const override { return value_; }
  // Saturates at the largest int: a balance at the limit stays there.
  void Supply(int value) override;
  bool IsConsume(int value) const override { return value_ >= value; }
  void Consume(int value) override;
  // Grows with every change a save must keep.
  std::uint64_t changes() const { return changes_; }

  void SetType(Data::CurrencyType type) { type_ = type; }
  void SetValue(int value) { value_ = value; }

 private:
  Data::CurrencyType type_ = Data::CurrencyType::Unknown;
  int value_ = 0;
  std::uint64_t changes_ = 0;
};

}  // namespace Client::Info::User
