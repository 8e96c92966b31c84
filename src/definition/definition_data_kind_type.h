#pragma once
// The balance tables by kind. The kind name ("avatar") picks the resource
// ("DefinitionData/avatar_table") and the record element ("avatar_data").
#include <cstdint>
#include <string>
#include <string_view>

namespace Client::Data {

enum class DefinitionDataKindType : std::int32_t {
  Unknown = -1,
  Avatar = 0,
  Ball = 1,
  Brick = 2,
  Stage = 3,
  String = 4,  // read with the others, parsed by no table
  Max = 5,
};

// "Avatar", "Ball", ...; empty for Unknown, Max and numbers outside the members.
std::string_view DefinitionDataKindTypeName(DefinitionDataKindType type);
// The member name in snake case: "avatar", "ball", ...; empty where the name is.
std::string DefinitionDataKindName(DefinitionDataKindType type);

}  // namespace Client::Data
