/*
 * Keeps the single loader registry in a function-local slot. The first call to instance builds it
 * and has every loader read its text; Reset empties the slot, after which references and loader
 * pointers handed out earlier must not be used.
 */
#include "definition/definition_data_loader_manager.h"

namespace Client::Data {
namespace {

std::unique_ptr<DefinitionDataLoaderManager>& Slot() {
  static std::unique_ptr<DefinitionDataLoaderManager> instance;
  return instance;
}

}  // namespace

DefinitionDataLoaderManager& DefinitionDataLoaderManager::instance() {
  auto& slot = Slot();
  if (!slot) {
    slot = std::make_unique<DefinitionDataLoaderManager>();
    slot->Init();
  }
  return *slot;
}

void DefinitionDataLoaderManager::Reset() { Slot().reset(); }

void DefinitionDataLoaderManager::Init() {
  // Starting at 0 leaves out Unknown (-1), and the loop stops before Max, so the kinds must stay
  // numbered without gaps.
  for (int value = 0; value < static_cast<int>(DefinitionDataKindType::Max); ++value) {
    const auto type = static_cast<DefinitionDataKindType>(value);
    auto loader = std::make_unique<DefinitionDataLoaderImpl>(type, DefinitionDataKindName(type));
    loader->Init();
    loader_dict_[type] = std::move(loader);
  }
}

void DefinitionDataLoaderManager::UnInit() {
  for (auto& [type, loader] : loader_dict_) loader->UnInit();
  // The registry itself stays in its slot, so instance does not refill it: lookups return null
  // until Init or Reset is called.
  loader_dict_.clear();
}

DefinitionDataLoader* DefinitionDataLoaderManager::GetDefinitionDataLoaderByType(DefinitionDataKindType type) const {
  const auto found = loader_dict_.find(type);
  return found == loader_dict_.end() ? nullptr : found->second.get();
}

}  // namespace Client::Data
