/*
 * Maps each table kind to its member name and to the snake-case form from which resource and
 * element names are built.
 */
#include "definition/definition_data_kind_type.h"

#include "core/extend_method.h"

namespace Client::Data {

std::string_view DefinitionDataKindTypeName(DefinitionDataKindType type) {
  switch (type) {
    case DefinitionDataKindType::Avatar: return "Avatar";
    case DefinitionDataKindType::Ball: return "Ball";
    case DefinitionDataKindType::Brick: return "Brick";
    case DefinitionDataKindType::Stage: return "Stage";
    case DefinitionDataKindType::String: return "String";
    // Listed by name instead of under a default, so compilers that check enum switches can point
    // out a new kind left without a name.
    case DefinitionDataKindType::Unknown:
    case DefinitionDataKindType::Max:
      break;
  }
  return {};
}

std::string DefinitionDataKindName(DefinitionDataKindType type) {
  return ExtendMethod::ToSnakeCase(DefinitionDataKindTypeName(type));
}

}  // namespace Client::Data
