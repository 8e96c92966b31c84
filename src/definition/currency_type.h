#pragma once
// The kinds of currency the player holds. Member names are written into the save texts
// ("currency_type_Coin"), so they never change.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Client::Data {

enum class CurrencyType : std::int32_t {
  Unknown = -1,
  Coin = 0,
  Max = 1,  // the number of real currencies
};

// The member's own name ("Coin"); none for a number outside the members.
constexpr std::optional<std::string_view> CurrencyTypeName(CurrencyType type) {
  switch (type) {
    case CurrencyType::Unknown: return "Unknown";
    case CurrencyType::Coin: return "Coin";
    case CurrencyType::Max: return "Max";
  }
  return std::nullopt;
}

// A member name (case-sensitive) or a decimal number, as the records write it; Unknown, with
// a log line, otherwise (without one for empty text).
CurrencyType ToCurrencyType(std::string_view text);

}  // namespace Client::Data
