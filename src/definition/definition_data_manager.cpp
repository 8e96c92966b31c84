/*
 * Owns the balance tables from creation to teardown and decides whether start-up may go on. Init
 * builds the list, Load fills the tables in that order, and HasWhatTheGameNeeds then looks them up
 * through each interface's static instance slot rather than through the list. Init has to come
 * before Load, which would succeed over an empty list with nothing read.
 */
#include "definition/definition_data_manager.h"

#include "definition/avatar_data_manager_impl.h"
#include "definition/ball_data_manager_impl.h"
#include "definition/brick_data_manager_impl.h"
#include "definition/definition_data_loader_manager.h"
#include "definition/stage_data_manager_impl.h"
#include "platform/format.h"
#include "platform/log.h"

namespace Client::Data {

using namespace Client::Data::Definition;

DefinitionDataManager::~DefinitionDataManager() {
  // The tables' instance slots are static; they must not outlive the tables.
  UnInit();
  // Cleared only when it still points here, so a manager whose Awake ran later keeps its place.
  if (instance == this) instance = nullptr;
}

void DefinitionDataManager::Awake() { instance = this; }

void DefinitionDataManager::OnDestroy() {
  UnInit();
  if (instance == this) instance = nullptr;
}

void DefinitionDataManager::Init() {
  DefinitionDataLoaderManager::Reset();
  // Tables from an earlier Init go first, so their unregistering cannot touch the slots the new
  // ones are about to take.
  UnInit();
  // The fixed list of table classes; adding a table is adding it here.
  definition_data_list_.push_back(std::make_unique<AvatarDataManagerImpl>());
  definition_data_list_.push_back(std::make_unique<BallDataManagerImpl>());
  definition_data_list_.push_back(std::make_unique<BrickDataManagerImpl>());
  definition_data_list_.push_back(std::make_unique<StageDataManagerImpl>());
  for (const auto& table : definition_data_list_) table->Init();
}

bool DefinitionDataManager::Load() {
  if (loaded_) return true;  // the tables are read once; a second load would repeat every id
  load_error_.clear();
  for (const auto& table : definition_data_list_) {
    const DefinitionDataResult result = table->Load();
    if (!result) {
      // Kept as well as logged, because HasWhatTheGameNeeds later hands this same line to its
      // caller.
      load_error_ = result.message();
      Platform::Log::Error(load_error_);
      return false;
    }
  }
  loaded_ = true;
  return true;
}

// Harmless to repeat: after OnDestroy the list is empty, so the destructor's call does nothing.
void DefinitionDataManager::UnInit() {
  for (const auto& table : definition_data_list_) table->UnInit();
  definition_data_list_.clear();
}

bool DefinitionDataManager::HasWhatTheGameNeeds(std::string* reason) const {
  // Fills the optional reason and returns false, so each check below can fail in one statement;
  // only the first shortage found is reported.
  const auto missing = [reason](std::string text) {
    if (reason) *reason = std::move(text);
    return false;
  };
  if (!loaded_)
    return missing(load_error_.empty() ? std::string("[Common] The balance tables are not loaded") : load_error_);
  const auto* avatars = DefinitionData<AvatarDataManager>::instance;
  if (!avatars || avatars->GetCountOfAvatarData() == 0)
    return missing("[Common] DefinitionData/avatar_table holds no avatar_data record");
  const auto* balls = DefinitionData<BallDataManager>::instance;
  if (!balls || balls->GetCountOfBallData() == 0)
    return missing("[Common] DefinitionData/ball_table holds no ball_data record");
  const auto* stages = DefinitionData<StageDataManager>::instance;
  if (!stages || stages->GetCountOfStageData() == 0)
    return missing("[Common] DefinitionData/stage_table holds no stage_data record");
  const auto* bricks = DefinitionData<BrickDataManager>::instance;
  // One brick record is not enough: each type is looked up by itself, and a null table fails at
  // the first type.
  for (const BrickType type : kAllBrickTypes)
    if (!bricks || !bricks->GetBrickDataAtFirstByBrickType(type))
      return missing(Platform::Format("[Common] DefinitionData/brick_table holds no brick_data record of brick_type {0}",
                                      *BrickTypeName(type)));
  return true;
}

}  // namespace Client::Data
