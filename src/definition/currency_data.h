#pragma once
// An amount of one currency. Arithmetic between two amounts only combines like with like:
// an amount of Unknown type on the right changes nothing, and two different currencies
// give Empty.
#include <cstddef>
#include <cstdint>
#include <string>

#include "definition/currency_type.h"

// Only the declarations: who saves or loads an amount includes platform/json_text.h.
namespace Platform {
class JsonNode;
class JsonTextWriter;
}  // namespace Platform

namespace Client::Data {

class CurrencyData {
 public:
  static CurrencyData Empty() { return CurrencyData(); }

  CurrencyData() = default;
  CurrencyData(CurrencyType currency_type, int value) : currency_type_(currency_type), value_(value) {}

  CurrencyType currencyType() const { return currency_type_; }
  void SetCurrencyType(CurrencyType type) { currency_type_ = type; }
  int value() const { return value_; }
  void SetValue(int value) { value_ = value; }
  bool isInvalid() const { return currency_type_ == CurrencyType::Unknown; }

  bool IsEqualType(const CurrencyData& other) const { return currency_type_ == other.currency_type_; }
  bool IsEqualType(CurrencyType type) const { return currency_type_ == type; }

  // (type * 33) ^ value, as the saved hashes were made.
  int GetHashCode() const;
  // "Coin, 100"; an undefined type is written as its number.
  std::string ToString() const;

  // {"currency_type":"Coin","value":100}, as the next value of `writer`.
  void SaveToJsonData(Platform::JsonTextWriter& writer) const;
  // Members that are present replace the fields; an absent object changes nothing. A value
  // that is no 32-bit whole number is logged and leaves the amount as it was.
  void LoadFromJsonData(Platform::JsonNode jdata);

  explicit operator int() const { return value_; }
  CurrencyData& operator++();
  CurrencyData operator++(int);
  CurrencyData& operator--();
  CurrencyData operator--(int);

  friend CurrencyData operator+(const CurrencyData& a, const CurrencyData& b);
  friend CurrencyData operator-(const CurrencyData& a, const CurrencyData& b);
  friend CurrencyData operator*(const CurrencyData& a, const CurrencyData& b);
  // Division or remainder by a zero amount leaves the left operand as it is (and logs):
  // no caller divides amounts, and it must not bring the game down.
  friend CurrencyData operator/(const CurrencyData& a, const CurrencyData& b);
  friend CurrencyData operator%(const CurrencyData& a, const CurrencyData& b);

  friend CurrencyData operator+(const CurrencyData& a, int b);
  friend CurrencyData operator-(const CurrencyData& a, int b);
  friend CurrencyData operator*(const CurrencyData& a, int b);
  friend CurrencyData operator/(const CurrencyData& a, int b);

  friend bool operator==(const CurrencyData& a, const CurrencyData& b) {
    return a.currency_type_ == b.currency_type_ && a.value_ == b.value_;
  }

 private:
  CurrencyType currency_type_ = CurrencyType::Unknown;
  int value_ = 0;
};

}  // namespace Client::Data

template <>
struct std::hash<Client::Data::CurrencyData> {
  std::size_t operator()(const Client::Data::CurrencyData& data) const {
    return static_cast<std::size_t>(static_cast<unsigned>(data.GetHashCode()));
  }
};
