#pragma once
// The kinds of brick a row can hold. The numbers are stored in the brick table and in saved
// games, so they never change.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Client::Data::Definition {

enum class BrickType : std::int32_t {
  Normal = 0,  // only takes hits
  Coin = 1,    // gives a coin when destroyed
  Ball = 2,    // gives one more ball when destroyed
};

inline constexpr BrickType kAllBrickTypes[] = {BrickType::Normal, BrickType::Coin, BrickType::Ball};

// The member's own name ("Normal"); none for a number outside the members.
constexpr std::optional<std::string_view> BrickTypeName(BrickType type) {
  switch (type) {
    case BrickType::Normal: return "Normal";
    case BrickType::Coin: return "Coin";
    case BrickType::Ball: return "Ball";
  }
  return std::nullopt;
}

// A member name (case-sensitive) or a decimal number, as the brick table writes it; Normal,
// with a log line, otherwise (without one for empty text).
BrickType ToBrickType(std::string_view text);

}  // namespace Client::Data::Definition
