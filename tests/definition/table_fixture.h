#pragma once
// Helpers for the balance table tests: read a table from a text, or point the resources at
// one of the fixture folders for the length of a test.
#include <filesystem>
#include <string>

#include "definition/definition_data.h"
#include "definition/definition_data_loader_impl.h"
#include "definition/definition_data_loader_manager.h"
#include "platform/resources.h"

namespace VolleyTest {

inline Client::Data::DefinitionDataResult LoadTableFromText(Client::Data::DefinitionDataBase& table,
                                                            const std::string& text) {
  Client::Data::DefinitionDataLoaderImpl loader(table.type(), Client::Data::DefinitionDataKindName(table.type()));
  loader.SetDefinitionDataText(text);
  return loader.Load([&table](const Client::Data::DefinitionDataReader& reader) { return table.ParseItem(reader); });
}

inline std::filesystem::path FixtureFolder(const std::string& name) {
  return std::filesystem::path(VOLLEY_TEST_FIXTURES) / "definition" / "fixtures" / name;
}

// Resources come from a fixture folder until the end of the scope; the loader registry is
// dropped on both ends so no test sees another's texts.
class ScopedResourceRoot {
 public:
  explicit ScopedResourceRoot(const std::filesystem::path& root) : previous_(Platform::Resources::Root()) {
    Platform::Resources::SetRoot(root);
    Client::Data::DefinitionDataLoaderManager::Reset();
  }
  ~ScopedResourceRoot() {
    Platform::Resources::SetRoot(previous_);
    Client::Data::DefinitionDataLoaderManager::Reset();
  }
  ScopedResourceRoot(const ScopedResourceRoot&) = delete;
  ScopedResourceRoot& operator=(const ScopedResourceRoot&) = delete;

 private:
  std::filesystem::path previous_;
};

}  // namespace VolleyTest
