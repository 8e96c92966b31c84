/*
 * Declares the ball store of a game: a list keyed by unique id and the counter that supplies the
 * ids. A new game makes its ball through CreateBallInfo, and ending the game empties the list and
 * restarts the counter. Saving and loading go through SaveToJsonData and PrepareLoad.
 */
#pragma once
#include "records/game/ball_info_manager.h"
#include "records/game_info.h"
#include "records/info_list.h"

namespace Client::Info::Game {

class BallInfoManagerImpl final : public GameInfo<BallInfoManager> {
 public:
  GameInfoType gameInfoType() const override { return GameInfoType::Ball; }
  void UnInit() override { DestroyGame(); }
  // A game starts with one ball.
  void CreateGame() override { CreateBallInfo(); }
  void DestroyGame() override;
  bool SaveToJsonData(Platform::JsonTextWriter& writer) const override;
  std::unique_ptr<PreparedLoad> PrepareLoad(Platform::JsonNode jdata, const JsonPath& path,
                                            std::string& problem) override;

  int GetCountOfBallInfo() const override { return info_list_.count(); }
  BallInfo* GetBallInfoByIndex(int index) const override { return info_list_.ByIndex(index); }
  BallInfo* GetBallInfoByUniqueID(int unique_id) const override { return info_list_.ByKey(unique_id); }
  bool IsExistBallInfo(int unique_id) const override { return info_list_.Contains(unique_id); }
  BallInfo* CreateBallInfo() override;
  // No selection is kept here, so removing the entry is all there is to do.
  bool DestroyBallInfo(int unique_id) override { return info_list_.Remove(unique_id); }

  // Counts up before returning: the first ball after DestroyGame gets id 1.
  int GenerateID() { return ++id_count_; }
  int idCount() const { return id_count_; }

 private:
  class Prepared;
  int id_count_ = 0;
  InfoList<int, BallInfoImpl> info_list_;
};

}  // namespace Client::Info::Game
