#pragma once
// The registry of the balance tables: a component of the main scene that creates the four
// tables, loads them once at start-up and tells start-up whether the game can run on them.
#include <memory>
#include <string>
#include <vector>

#include "core/mono_cache.h"
#include "definition/definition_data.h"

namespace Client::Data {

class DefinitionDataManager final : public Base::MonoCache {
 public:
  inline static DefinitionDataManager* instance = nullptr;

  ~DefinitionDataManager() override;
  void Awake() override;
  void OnDestroy() override;

  // Creates the avatar, ball, brick and stage tables (empty) and registers each as its
  // interface's instance. Also drops the loader registry, so Load reads the resources as
  // they are now.
  void Init();
  // Loads every table in order. False when a table resource is not well-formed or repeats
  // an id: the tables after it are not loaded, isLoaded stays false and loadError() holds
  // one line naming the resource and the line. A missing resource is logged, leaves its
  // table empty and is not a failure here (HasWhatTheGameNeeds catches what matters).
  bool Load();
  // Unregisters and drops every table; isLoaded is kept.
  void UnInit();

  bool isLoaded() const { return loaded_; }
  const std::string& loadError() const { return load_error_; }

  // Whether the loaded tables hold what the game cannot start without: an avatar, a ball,
  // a stage and a brick of each type. When not, `reason` (if given) gets one line saying
  // what is missing, or the load failure.
  bool HasWhatTheGameNeeds(std::string* reason = nullptr) const;

  const std::vector<std::unique_ptr<DefinitionDataBase>>& definitionDataList() const { return definition_data_list_; }

 private:
  bool loaded_ = false;
  std::vector<std::unique_ptr<DefinitionDataBase>> definition_data_list_;
  std::string load_error_;
};

}  // namespace Client::Data
