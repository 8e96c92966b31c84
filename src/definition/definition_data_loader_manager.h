#pragma once
// The registry of table loaders, one per kind. Made on first use, which reads every table
// resource at once; the texts stay with it.
#include <map>
#include <memory>

#include "definition/definition_data_loader_impl.h"

namespace Client::Data {

class DefinitionDataLoaderManager {
 public:
  static DefinitionDataLoaderManager& instance();
  // Drops the registry, so the next use reads the resources again (a new start-up, tests).
  static void Reset();

  // One loader per kind from Avatar up to String, each with its resource read.
  void Init();
  void UnInit();

  // None when the registry holds no loader of that kind.
  DefinitionDataLoader* GetDefinitionDataLoaderByType(DefinitionDataKindType type) const;

 private:
  std::map<DefinitionDataKindType, std::unique_ptr<DefinitionDataLoaderImpl>> loader_dict_;
};

}  // namespace Client::Data
