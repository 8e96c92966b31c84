/*
 * Turns type text into a BrickType by matching it against a list of member names.
 */
#include "definition/brick_type.h"

#include <array>

#include "core/extend_method.h"

namespace Client::Data::Definition {

BrickType ToBrickType(std::string_view text) {
  // A new member needs an entry here, or its name is read as Normal.
  static constexpr std::array<ExtendMethod::EnumMember, 3> kMembers{{
      {"Normal", static_cast<std::int32_t>(BrickType::Normal)},
      {"Coin", static_cast<std::int32_t>(BrickType::Coin)},
      {"Ball", static_cast<std::int32_t>(BrickType::Ball)},
  }};
  return static_cast<BrickType>(
      ExtendMethod::ToEnumValue(text, kMembers, static_cast<std::int32_t>(BrickType::Normal), "ToBrickType"));
}

}  // namespace Client::Data::Definition
