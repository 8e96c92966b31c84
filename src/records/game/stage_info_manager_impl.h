#pragma once
#include "records/game/stage_info_manager.h"
#include "records/game_info.h"
#include "records/info_list.h"

namespace Client::Info::Game {

class StageInfoManagerImpl final : public GameInfo<StageInfoManager> {
 public:
  GameInfoType gameInfoType() const override { return GameInfoType::Stage; }
  // One entry per stage of the table, level 0.
  void Init() override;
  void UnInit() override;
  // A game plays the first stage.
  void CreateGame() override;
  // Levels back to 0; the entries stay.
  void DestroyGame() override;
  bool SaveToJsonData(Platform::JsonTextWriter& writer) const override;
  std::unique_ptr<PreparedLoad> PrepareLoad(Platform::JsonNode jdata, const JsonPath& path,
                                            std::string& problem) override;

  StageInfo* selectedStageInfo() const override { return selected_stage_info_; }
  int GetCountOfStageInfo() const override { return info_list_.count(); }
  StageInfo* GetStageInfoByIndex(int index) const override { return info_list_.ByIndex(index); }
  StageInfo* GetStageInfoByStageID(int stage_id) const override { return info_list_.ByKey(stage_id); }
  StageInfo* GetStageInfoAtFirst() const override { return info_list_.ByIndex(0); }

  // Leaves the selection as it was when the stage is absent.
  void SelectStageInfo(int stage_id);

 private:
  class Prepared;
  InfoList<int, StageInfoImpl> info_list_;
  StageInfoImpl* selected_stage_info_ = nullptr;
};

}  // namespace Client::Info::Game
