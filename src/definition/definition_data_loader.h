#pragma once
// What a table sees of the loader of its kind.
#include <functional>
#include <string>

#include "definition/definition_data_kind_type.h"
#include "definition/definition_data_reader.h"
#include "definition/definition_data_result.h"

namespace Client::Data {

class DefinitionDataLoader {
 public:
  // Called once per record element, in document order. A failure ends the walk.
  using Callback = std::function<DefinitionDataResult(const DefinitionDataReader&)>;

  virtual ~DefinitionDataLoader() = default;
  virtual DefinitionDataKindType type() const = 0;
  virtual const std::string& definitionDataName() const = 0;
  virtual DefinitionDataResult Load(const Callback& callback) const = 0;
};

}  // namespace Client::Data
