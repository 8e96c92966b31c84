/*
 * Builds one stage per stage record and keeps the selected one. The list owns the stages; the map
 * by id and the selection point to them, so UnInit clears all three together. Init creates the
 * stages first and only then takes over the record manager's selection, because SelectStageInfo
 * ignores an id that has no stage yet.
 */
#include "play_field/stage_manager.h"

#include "platform/format.h"
#include "platform/log.h"
#include "play_field/play_field_records.h"

namespace Client::Object {

void StageManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void StageManager::Init() {
  const Info::Game::StageInfoManager* records = Records::Stages();
  if (!records) return;
  for (int i = 0; i < records->GetCountOfStageInfo(); ++i)
    if (const Info::Game::StageInfo* info = records->GetStageInfoByIndex(i)) CreateStage(info->stageID());
  if (const Info::Game::StageInfo* selected = records->selectedStageInfo()) SelectStageInfo(selected->stageID());
}

void StageManager::UnInit() {
  for (const auto& stage : stage_list_) stage->UnInit();
  stage_list_.clear();
  stage_dict_.clear();
  selected_stage_ = nullptr;
}

void StageManager::MoveFrame() {
  for (const auto& stage : stage_list_) stage->MoveFrame();
}

Stage* StageManager::CreateStage(int stage_id) {
  if (stage_dict_.count(stage_id)) {
    Platform::Log::Error(Platform::Format("[Stage] stage {0} exists already", stage_id));
    // The first stage of an id stays in place, so pointers to it remain valid and a repeated Init
    // adds no duplicates.
    return stage_dict_[stage_id];
  }
  auto owned = std::make_unique<StageImpl>(stage_id);
  // Taken before the move into the list, which leaves owned empty.
  StageImpl* stage = owned.get();
  stage->Init();
  stage_list_.push_back(std::move(owned));
  stage_dict_[stage_id] = stage;
  return stage;
}

void StageManager::SelectStageInfo(int stage_id) {
  const auto it = stage_dict_.find(stage_id);
  if (it != stage_dict_.end()) selected_stage_ = it->second;
}

Stage* StageManager::GetStageByIndex(int index) const {
  if (index < 0 || index >= GetCountOfStage()) return nullptr;
  return stage_list_[static_cast<std::size_t>(index)].get();
}

Stage* StageManager::GetStageByStageID(int stage_id) const {
  const auto it = stage_dict_.find(stage_id);
  return it == stage_dict_.end() ? nullptr : it->second;
}

}  // namespace Client::Object
