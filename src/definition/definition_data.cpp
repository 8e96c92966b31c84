/*
 * Loads a table by finding the loader of its kind and giving it a callback that passes record
 * elements to the table's ParseItem.
 */
#include "definition/definition_data.h"

#include "definition/definition_data_loader_manager.h"
#include "platform/log.h"

namespace Client::Data {

DefinitionDataResult DefinitionDataBase::Load() {
  const DefinitionDataLoader* loader = DefinitionDataLoaderManager::instance().GetDefinitionDataLoaderByType(type());
  if (loader == nullptr) {
    Platform::Log::Info("[Common] Not found loader");
    // A kind without a loader counts as success and adds no records.
    return DefinitionDataResult::Ok();
  }
  return loader->Load([this](const DefinitionDataReader& reader) { return ParseItem(reader); });
}

}  // namespace Client::Data
