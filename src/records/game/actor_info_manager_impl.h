/*
 * Declares the launcher store of a game: a list keyed by unique id, the counter that supplies the
 * ids and a pointer to the selected launcher. CreateGame and DestroyGame bracket a game, while
 * SaveToJsonData and PrepareLoad write and read its state. The lookups go straight to the list.
 */
#pragma once
#include "records/game/actor_info_manager.h"
#include "records/game_info.h"
#include "records/info_list.h"

namespace Client::Info::Game {

class ActorInfoManagerImpl final : public GameInfo<ActorInfoManager> {
 public:
  GameInfoType gameInfoType() const override { return GameInfoType::Actor; }
  void UnInit() override { DestroyGame(); }
  // The game's launcher plays the player's first avatar and is selected.
  void CreateGame() override;
  void DestroyGame() override;
  bool SaveToJsonData(Platform::JsonTextWriter& writer) const override;
  std::unique_ptr<PreparedLoad> PrepareLoad(Platform::JsonNode jdata, const JsonPath& path,
                                            std::string& problem) override;

  ActorInfo* selectedInfo() const override { return selected_info_; }
  int GetCountOfActorInfo() const override { return info_list_.count(); }
  ActorInfo* GetActorInfoByIndex(int index) const override { return info_list_.ByIndex(index); }
  ActorInfo* GetActorInfoByUniqueID(int unique_id) const override { return info_list_.ByKey(unique_id); }
  bool IsExistActorInfo(int unique_id) const override { return info_list_.Contains(unique_id); }
  ActorInfo* CreateActorInfo(int avatar_uid) override;
  bool DestroyActorInfo(int unique_id) override;

  bool SelectActorInfo(int unique_id);
  // Raised before it is returned, so the first id after DestroyGame is 1.
  int GenerateID() { return ++id_count_; }
  int idCount() const { return id_count_; }

 private:
  class Prepared;
  int id_count_ = 0;
  InfoList<int, ActorInfoImpl> info_list_;
  // Null or an entry of info_list_; code that removes that entry must reset this too.
  ActorInfoImpl* selected_info_ = nullptr;
};

}  // namespace Client::Info::Game
