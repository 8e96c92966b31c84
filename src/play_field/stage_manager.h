#pragma once
// The stages of the game: one per stage record, and the selected one, which is the stage
// of the game in progress.
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/mono_cache.h"
#include "play_field/stage_impl.h"

namespace Client::Object {

class StageManager : public Base::MonoCache {
 public:
  inline static StageManager* instance = nullptr;

  void Awake() override { instance = this; }
  void OnDestroy() override;

  // One stage per stage record, then the record manager's selected stage is selected.
  void Init();
  void UnInit();
  void MoveFrame();

  Stage* CreateStage(int stage_id);
  // An id without a stage leaves the selection as it is.
  void SelectStageInfo(int stage_id);
  Stage* selectedStage() const { return selected_stage_; }

  int GetCountOfStage() const { return static_cast<int>(stage_list_.size()); }
  Stage* GetStageByIndex(int index) const;
  Stage* GetStageByStageID(int stage_id) const;
  Stage* GetStageAtFirst() const { return GetStageByIndex(0); }

 private:
  std::vector<std::unique_ptr<StageImpl>> stage_list_;
  std::unordered_map<int, StageImpl*> stage_dict_;
  StageImpl* selected_stage_ = nullptr;
};

}  // namespace Client::Object
