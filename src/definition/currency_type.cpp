/*
 * Turns currency text into a CurrencyType by matching it against a list of member names.
 */
#include "definition/currency_type.h"

#include <array>

#include "core/extend_method.h"

namespace Client::Data {

CurrencyType ToCurrencyType(std::string_view text) {
  // A new currency needs an entry here, or its saved name loads as Unknown.
  static constexpr std::array<ExtendMethod::EnumMember, 3> kMembers{{
      {"Unknown", static_cast<std::int32_t>(CurrencyType::Unknown)},
      {"Coin", static_cast<std::int32_t>(CurrencyType::Coin)},
      {"Max", static_cast<std::int32_t>(CurrencyType::Max)},
  }};
  return static_cast<CurrencyType>(
      ExtendMethod::ToEnumValue(text, kMembers, static_cast<std::int32_t>(CurrencyType::Unknown), "ToCurrencyType"));
}

}  // namespace Client::Data
